#include <cstdio>

int main() {
    std::puts("trelvex: the engine is not wired yet");
    return 0;
}

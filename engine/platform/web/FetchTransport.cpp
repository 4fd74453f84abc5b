// The browser's transport for HttpClient: the page's own fetch machinery (emscripten_fetch over
// XMLHttpRequest) instead of libcurl on a thread. The browser calls back on the main thread
// whenever it likes; the results wait in a queue for poll(), so handlers run at the same
// point of the frame as on the desktop. The browser verifies TLS with its own certificate
// store, so the extra CA file of the settings has no meaning here.
#include <emscripten/em_js.h>
#include <emscripten/emscripten.h>
#include <emscripten/fetch.h>

#include <chrono>
#include <cstdio>
#include <deque>
#include <unordered_map>

#include "engine/platform/http/HttpTransport.h"
#include "engine/platform/http/UrlPolicy.h"

namespace engine {
namespace {

using SteadyClock = std::chrono::steady_clock;

// emscripten_fetch_close forgets an exchange but leaves its request running, which would later
// write into the freed record: stop the request itself first.
EM_JS(void, trelvex_stop_request, (unsigned id), {
    var xhr = Fetch.xhrs[id - 1];
    if (xhr) {
        xhr.onload = xhr.onerror = xhr.ontimeout = xhr.onprogress = xhr.onreadystatechange = null;
        xhr.abort();
    }
});

void stopAndClose(emscripten_fetch_t* fetch) {
    fetch->userData = nullptr;
    trelvex_stop_request(fetch->id);
    emscripten_fetch_close(fetch);
}

}  // namespace

class FetchTransport final : public HttpTransport {
public:
    using Completion = HttpClient::Completion;
    using Prepare = HttpClient::Prepare;

    explicit FetchTransport(const HttpSettings& settings) : settings_(settings) {}

    ~FetchTransport() override {
        // Handlers of requests still in flight must not run: forget them before closing.
        auto active = std::move(active_);
        active_.clear();
        for (auto& [id, transfer] : active) {
            stopAndClose(transfer.fetch);
        }
    }

    void submit(HttpRequest request, Completion done, Prepare prepare) override {
        if (auto reason = refuseUrl(request.url)) {
            HttpResult refused;
            refused.state = HttpState::Error;
            refused.error = HttpError{"The request was refused before sending.", *reason, true};
            delivered_.push_back({std::move(request), std::move(refused), std::move(done)});
            return;
        }
        const uint64_t id = request.id;
        Transfer& transfer = active_[id];
        transfer.owner = this;
        transfer.request = std::move(request);
        transfer.done = std::move(done);
        transfer.prepare = std::move(prepare);
        transfer.started = SteadyClock::now();

        emscripten_fetch_attr_t attr;
        emscripten_fetch_attr_init(&attr);
        std::snprintf(attr.requestMethod, sizeof attr.requestMethod, "POST");
        attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
        transfer.headers[0] = "Content-Type";
        transfer.headers[1] = transfer.request.contentType.c_str();
        transfer.headers[2] = nullptr;
        attr.requestHeaders = transfer.headers;
        attr.requestData = transfer.request.body.data();
        attr.requestDataSize = transfer.request.body.size();
        // The browser cannot tell the connection apart from the rest of the exchange; the
        // whole exchange gets the overall limit.
        attr.timeoutMSecs = static_cast<unsigned long>(settings_.overallTimeout.count());
        attr.onsuccess = &FetchTransport::onDone;
        attr.onerror = &FetchTransport::onDone;
        attr.userData = &transfer;
        transfer.fetch = emscripten_fetch(&attr, transfer.request.url.c_str());
        if (transfer.fetch == nullptr) {
            HttpResult failed;
            failed.state = HttpState::Error;
            failed.error = HttpError{"The request could not be started.", "fetch refused it"};
            finishTransfer(id, std::move(failed));
        }
    }

    void abort(uint64_t id) override {
        auto it = active_.find(id);
        if (it == active_.end()) {
            return;  // already over; its result stands
        }
        stopAndClose(it->second.fetch);
        HttpResult aborted;
        aborted.state = HttpState::Aborted;
        finishTransfer(id, std::move(aborted));
    }

    std::deque<HttpDelivery> takeDelivered() override {
        std::deque<HttpDelivery> out;
        out.swap(delivered_);
        return out;
    }

private:
    struct Transfer {
        FetchTransport* owner = nullptr;
        HttpRequest request;
        Completion done;
        Prepare prepare;
        SteadyClock::time_point started;
        const char* headers[3] = {};
        emscripten_fetch_t* fetch = nullptr;
    };

    static void onDone(emscripten_fetch_t* fetch) {
        auto* transfer = static_cast<Transfer*>(fetch->userData);
        if (transfer == nullptr) {
            return;  // the client is being destroyed
        }
        FetchTransport& self = *transfer->owner;
        const uint64_t id = transfer->request.id;
        HttpResult result = self.resultOf(*transfer, *fetch);
        emscripten_fetch_close(fetch);
        self.finishTransfer(id, std::move(result));
    }

    HttpResult resultOf(const Transfer& transfer, const emscripten_fetch_t& fetch) const {
        HttpResult result;
        // A finished exchange has a status line; a failed one (refused, offline, blocked by
        // the browser, timed out) reports status 0.
        if (fetch.status != 0 && fetch.readyState == 4) {
            result.state = HttpState::Finished;
            HttpResponse response;
            response.statusCode = fetch.status;
            response.statusText = fetch.statusText;
            if (fetch.data != nullptr && fetch.numBytes > 0) {
                response.body.assign(fetch.data, static_cast<size_t>(fetch.numBytes));
            }
            result.response = std::move(response);
            return result;
        }
        const auto elapsed = SteadyClock::now() - transfer.started;
        if (elapsed >= settings_.overallTimeout) {
            result.state = HttpState::TimedOut;
            result.error = HttpError{"The server took too long to answer.", "timed out"};
        } else {
            result.state = HttpState::Error;
            result.error = HttpError{"The server could not be reached.",
                                     std::string("fetch failed: ") + fetch.statusText};
        }
        return result;
    }

    void finishTransfer(uint64_t id, HttpResult result) {
        auto it = active_.find(id);
        if (it == active_.end()) {
            return;
        }
        Transfer transfer = std::move(it->second);
        active_.erase(it);
        if (transfer.prepare && result.state == HttpState::Finished && result.response) {
            try {
                result.prepared = transfer.prepare(*result.response);
            } catch (...) {
                result.prepared.reset();
            }
        }
        delivered_.push_back(
            {std::move(transfer.request), std::move(result), std::move(transfer.done)});
    }

    const HttpSettings& settings_;
    std::unordered_map<uint64_t, Transfer> active_;
    std::deque<HttpDelivery> delivered_;
};

std::unique_ptr<HttpTransport> makeHttpTransport(const HttpSettings& settings) {
    return std::make_unique<FetchTransport>(settings);
}

}  // namespace engine

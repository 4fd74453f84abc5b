// The browser's platform seams under the same promises as the desktop's, checked in the page
// by web/check.mjs: the HTTP client over the browser's fetch against the check's own server
// (replies, status codes, time-outs, aborts, refusals, completion only in poll()), and a save
// that is durable in IndexedDB before the next frame runs. Started twice: the second start
// (--read-back) finds the file of the first. The exit code is the number of failures.
#include <emscripten.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/input/InputState.h"
#include "engine/platform/DeviceMotion.h"
#include "engine/platform/FileStorage.h"
#include "engine/platform/MainLoop.h"
#include "engine/platform/Persistence.h"
#include "engine/platform/TextEntry.h"
#include "engine/platform/http/HttpClient.h"
#include "engine/runtime/FrameLoop.h"
#include "engine/scene/World.h"

namespace {

// What a request's handler leaves behind for finish() to judge. `ranInsidePoll` is taken at the
// moment of the call, as it can't be told afterwards.
struct Outcome {
    bool done = false;
    bool ranInsidePoll = false;
    engine::HttpResult result;
};

// The checks are spread over frames, because replies, the save and the motion reading arrive only
// when the browser gets its turn between them. Frame 1 saves, tries the text box and sends the
// requests; frame 2 looks at the save; from then on each frame polls until everything has arrived
// or the limit is reached, and finish() judges the results.
class SeamCheck final {
public:
    SeamCheck(std::string base, bool readBack)
        : base_(std::move(base)), readBack_(readBack), files_("/data") {
        engine::followDeviceMotion(motion_);
    }

    // One step per frame; false once every check is over.
    bool step() {
        ++frame_;
        // The second start is over in its first frame. No client is made on this path, so `http_`
        // stays null and must not be used.
        if (readBack_) {
            const auto text = files_.read("seam-check.txt");
            expect(text && *text == "saved before the next frame",
                   "the file saved before the reload is back");
            return false;
        }
        if (frame_ == 1) {
            // Returns without polling, so no request can complete before the second frame.
            start();
            checkTextBox();
            return true;
        }
        if (frame_ == 2) {
            // The frame loop waited for IndexedDB before running this frame.
            expect(!engine::persistencePending(), "the save was durable before the next frame");
        }
        // The handlers copy this flag into their outcomes; it must be up for the length of poll()
        // and no longer, or a handler called from elsewhere would go unnoticed.
        inPoll_ = true;
        http_->poll();
        inPoll_ = false;
        // Waits for the motion reading as well as the replies. The limit of 1200 frames is about
        // 20 s at 60 frames a second, well over the 1.5 s time-out of the requests. At the limit
        // finish() still runs, and what is missing counts as failures.
        if ((!allDone() || !motionSeen()) && frame_ < 60 * 20) {
            return true;
        }
        finish();
        return false;
    }

    int failures() const { return failures_; }

private:
    // The page's box over an edited field (web/page.js): placed over the field in CSS pixels
    // (the canvas draws two pixels to one here), focused, its typing and its enter read back.
    void checkTextBox() {
        // The left edge at 20 drawn pixels should lie 10 CSS pixels into the canvas, and the width
        // of 220 - 20 = 200 should come out as 100. The last argument is the longest text allowed,
        // read back as maxLength.
        engine::openTextEntryBox("ab", 20.0f, 40.0f, 220.0f, 100.0f, 8);
        // Each condition has its own bit, and all five make 1 + 2 + 4 + 8 + 16 = 31; a box that is
        // only in the wrong place would give 27. Places and sizes may be off by less than one CSS
        // pixel.
        const int placed = EM_ASM_INT({
            var box = document.getElementById('text');
            var r = box.getBoundingClientRect();
            var c = Module.canvas.getBoundingClientRect();
            return (box.style.display == 'block' ? 1 : 0) |
                   (document.activeElement == box ? 2 : 0) |
                   (Math.abs(r.left - c.left - 10) < 1 && Math.abs(r.top - c.top - 100) < 1 ? 4
                                                                                            : 0) |
                   (Math.abs(r.width - 100) < 1 ? 8 : 0) |
                   (box.value == 'ab' && box.maxLength == 8 ? 16 : 0);
        });
        expect(placed == 31, "the text box lies over the field, focused, with the field's text");
        // Setting the value from a script fires no input event, so the event is sent by hand.
        // dispatchEvent runs the listeners before it returns, which is why the change can be
        // polled right away. The accented letter is one character in the page and two bytes of
        // UTF-8 in the game.
        EM_ASM({
            var box = document.getElementById('text');
            box.value = 'abc\u00e9';
            box.dispatchEvent(new Event('input'));
        });
        const engine::TextEntryChange typed = engine::pollTextEntryBox();
        expect(typed.changed && typed.text == "abc\xc3\xa9" && !typed.finished,
               "what is typed in the box reaches the field");
        EM_ASM({
            document.getElementById('text').dispatchEvent(
                new KeyboardEvent('keydown', {key : 'Enter', bubbles : true}));
        });
        const engine::TextEntryChange entered = engine::pollTextEntryBox();
        expect(entered.finished && !entered.cancelled, "the keyboard's enter finishes the edit");
        // Once closed, the box must be hidden and the enter from before must not be reported a
        // second time.
        engine::closeTextEntryBox();
        const int hidden =
            EM_ASM_INT({ return document.getElementById('text').style.display == 'none'; });
        expect(hidden != 0 && !engine::pollTextEntryBox().finished, "the box goes with the edit");
    }

    // A failure is counted and the run goes on, so one start shows all that is wrong. The
    // condition is worked out before the call, so callers must test a pointer or optional before
    // they look inside it.
    void expect(bool ok, const std::string& what) {
        std::printf("seam check: %s %s\n", ok ? "ok    " : "FAILED", what.c_str());
        if (!ok) {
            ++failures_;
        }
    }

    Outcome& post(std::string url, std::string body = "ping") {
        // Each outcome has its own allocation, because the handler and the named pointers keep its
        // address while the vector grows.
        outcomes_.push_back(std::make_unique<Outcome>());
        Outcome* out = outcomes_.back().get();
        // `lastId_` holds the newest request only, so an abort has to come before the next post.
        // The last function passed is the prepare step; it leaves the body's length for finish()
        // to find.
        lastId_ = http_->post(
            std::move(url), std::move(body), "text/plain",
            [this, out](const engine::HttpRequest&, const engine::HttpResult& result) {
                out->done = true;
                out->ranInsidePoll = inPoll_;
                out->result = result;
            },
            [](const engine::HttpResponse& response) { return std::any(response.body.size()); });
        return *out;
    }

    void start() {
        expect(files_.write("seam-check.txt", "saved before the next frame"), "the save");
        // Asked in the same call as the write, before the browser gets a turn to complete it.
        // Together with the check on frame 2 this shows that the frame loop really waited.
        expect(engine::persistencePending(), "the save is on its way to IndexedDB");

        engine::HttpSettings settings;
        // Short enough for the slow request to time out long before the frame limit. The check's
        // server must take longer than this to answer.
        settings.overallTimeout = std::chrono::milliseconds(1500);
        http_ = std::make_unique<engine::HttpClient>(settings);
        echo_ = &post(base_ + "/check/echo", "hello");
        missing_ = &post(base_ + "/check/missing");
        slow_ = &post(base_ + "/check/slow");
        aborted_ = &post(base_ + "/check/slow");
        http_->abort(lastId_);
        refused_ = &post("http://example.com/");
        expect(!aborted_->done, "an abort completes on a later poll, not inside abort()");
        // The aborted and the refused request still count, since their handlers too wait for a
        // poll.
        expect(http_->pending() == 5, "five requests pending");

        // A client destroyed with a request in flight never calls its handler.
        auto doomed = std::make_unique<engine::HttpClient>(settings);
        doomed->post(base_ + "/check/slow", "x", "text/plain",
                     [this](const engine::HttpRequest&, const engine::HttpResult&) {
                         doomedCalled_ = true;
                     });
        // Destroyed while its request is still open. The flag is read in finish(), after the slow
        // request of the other client has ended, so a late call has had time to show itself.
        doomed.reset();
    }

    // The check's browser reports a motion sensor reading of (2, 9, 3) m/s², the device upright
    // and tipped a little; the browser may send its resting reading first.
    static bool near(float value, double expected) { return std::fabs(value - expected) < 0.01; }
    // The reading is turned round and divided by standard gravity: (2, 9, 3) becomes about
    // (-0.204, -0.918, -0.306) g. step() keeps waiting while this is false, so an earlier resting
    // reading does no harm.
    bool motionSeen() const {
        const engine::Acceleration a = motion_.acceleration();
        return near(a.x, -2 / 9.80665) && near(a.y, -9 / 9.80665) && near(a.z, -3 / 9.80665);
    }

    bool allDone() const {
        for (const auto& o : outcomes_) {
            if (!o->done) {
                return false;
            }
        }
        return true;
    }

    // Also runs when the frame limit was reached, so a result may still be empty; the checks test
    // the state and the response before they read from it.
    void finish() {
        using engine::HttpState;
        expect(allDone(), "every request completed");
        bool inPoll = true;
        for (const auto& o : outcomes_) {
            // A request that never completed is passed over here, as the check above has already
            // counted it.
            inPoll = inPoll && (!o->done || o->ranInsidePoll);
        }
        expect(inPoll, "handlers run inside poll() only");
        const auto& echo = echo_->result;
        expect(echo.state == HttpState::Finished && echo.response &&
                   echo.response->statusCode == 200 && echo.response->body == "echo: hello",
               "a POST gets its reply");
        // "echo: hello" has 11 characters. The cast must name exactly the type that the prepare
        // step stored, or any_cast throws.
        expect(echo.prepared.has_value() && std::any_cast<size_t>(echo.prepared) == 11,
               "the prepare step saw the reply");
        expect(missing_->result.state == HttpState::Finished && missing_->result.response &&
                   missing_->result.response->statusCode == 404,
               "a 404 is a finished exchange with its status");
        expect(slow_->result.state == HttpState::TimedOut, "a slow server times out");
        expect(aborted_->result.state == HttpState::Aborted, "an aborted request says so");
        expect(refused_->result.state == HttpState::Error && refused_->result.error &&
                   refused_->result.error->detail.find("Plain http") != std::string::npos,
               "plain http to another machine is refused");
        expect(!doomedCalled_, "a destroyed client calls no handler");
        expect(http_->pending() == 0, "nothing pending at the end");
        const engine::Acceleration a = motion_.acceleration();
        // Printed before the check, so that a failure shows the values it was judged on.
        std::printf("seam check: motion reading %.3f %.3f %.3f g\n", a.x, a.y, a.z);
        expect(motionSeen(), "the device's motion reaches the input as gravity's pull in g");
    }

    std::string base_;
    bool readBack_;
    engine::FileStorage files_;
    engine::InputState motion_;
    std::unique_ptr<engine::HttpClient> http_;
    std::vector<std::unique_ptr<Outcome>> outcomes_;
    Outcome* echo_ = nullptr;
    Outcome* missing_ = nullptr;
    Outcome* slow_ = nullptr;
    Outcome* aborted_ = nullptr;
    Outcome* refused_ = nullptr;
    uint64_t lastId_ = 0;
    bool inPoll_ = false;
    bool doomedCalled_ = false;
    int frame_ = 0;
    int failures_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
    // The arguments go by position: --read-back is seen only in second place, so the server's
    // address must be given before it.
    const std::string base = argc > 1 ? argv[1] : "http://127.0.0.1:8080";
    const bool readBack = argc > 2 && std::string(argv[2]) == "--read-back";
    engine::World world;
    engine::FrameLoop loop(world);
    loop.setPollSdlEvents(false);
    SeamCheck check(base, readBack);
    loop.addFrameStartHook([&] {
        if (!check.step()) {
            loop.requestQuit();
        }
    });
    // The exit code is passed as a function because the failures are counted while the loop runs;
    // a number taken here would be too early.
    return engine::runMainLoop(loop, -1, [&] { return check.failures(); });
}

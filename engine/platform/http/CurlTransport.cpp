/*
 * Runs the client's POSTs on one worker thread that owns the curl transfers, while the calling
 * thread only exchanges queue entries with it. A submitted request waits in incoming_ until the
 * worker starts it as a CurlTransfer; once it ends, its result goes to delivered_, which
 * takeDelivered empties. Refused requests skip the worker and go straight to delivered_.
 * Submissions and aborts wake the worker, so neither waits out its poll timeout.
 */
#include "engine/platform/http/HttpTransport.h"

#include <curl/curl.h>

#include <deque>
#include <mutex>
#include <optional>
#include <thread>
#include <unordered_map>
#include <vector>

#include "engine/platform/BoundedFile.h"
#include "engine/platform/http/CurlTransfer.h"
#include "engine/platform/http/UrlPolicy.h"

namespace engine {
namespace {

// Certificate bundles are text files of a few hundred kilobytes.
constexpr std::uintmax_t kMaxCertificateFileBytes = 4 * 1024 * 1024;

}  // namespace

// The background side: one curl multi handle driving every transfer, fed and drained through
// two queues guarded by one mutex.
class CurlTransport final : public HttpTransport {
public:
    using Completion = HttpClient::Completion;
    using Prepare = HttpClient::Prepare;

    // Keeps a reference to the settings, so they must outlive the transport. The CA bundle is
    // loaded before the thread starts, which is why the worker can read caBundle_ without the
    // mutex.
    explicit CurlTransport(const HttpSettings& settings) : settings_(settings) {
        curl_global_init(CURL_GLOBAL_DEFAULT);
        multi_ = curl_multi_init();
        loadCaBundle();
        thread_ = std::thread([this] { run(); });
    }

    ~CurlTransport() override {
        {
            std::lock_guard lock(mutex_);
            stop_ = true;
        }
        curl_multi_wakeup(multi_);
        // The join has to come before active_ is touched: until then the map belongs to the
        // worker.
        thread_.join();
        // Easy handles leave the multi handle before their transfers are destroyed, and the multi
        // handle is cleaned up after both. Nothing is delivered for them.
        for (auto& [id, transfer] : active_) {
            curl_multi_remove_handle(multi_, transfer->easy());
        }
        active_.clear();
        curl_multi_cleanup(multi_);
        curl_global_cleanup();
    }

    void submit(HttpRequest request, Completion done, Prepare prepare) override {
        if (auto reason = refusal(request.url)) {
            HttpResult refused;
            refused.state = HttpState::Error;
            refused.error = HttpError{"The request was refused before sending.", *reason, true};
            // The entry is already complete, so the worker need not be woken; the handler still
            // waits for the queue to be drained and does not run inside submit.
            std::lock_guard lock(mutex_);
            delivered_.push_back({std::move(request), std::move(refused), std::move(done)});
            return;
        }
        {
            std::lock_guard lock(mutex_);
            incoming_.push_back({std::move(request), std::move(done), std::move(prepare)});
        }
        curl_multi_wakeup(multi_);
    }

    void abort(uint64_t id) override {
        {
            std::lock_guard lock(mutex_);
            aborts_.push_back(id);
        }
        curl_multi_wakeup(multi_);
    }

    std::deque<HttpDelivery> takeDelivered() override {
        std::deque<HttpDelivery> out;
        std::lock_guard lock(mutex_);
        // Swapping keeps the lock short and lets the handlers run without it, so they can submit
        // again without a deadlock.
        out.swap(delivered_);
        return out;
    }

private:
    struct Incoming {
        HttpRequest request;
        Completion done;
        Prepare prepare;
    };

    std::optional<std::string> refusal(const std::string& url) const {
        // An unreadable CA file refuses every request, whatever its URL, instead of falling back
        // to the system's authorities alone.
        if (caError_) {
            return caError_;
        }
        return refuseUrl(url);
    }

    // libcurl takes one CA source; the extra file is appended to the system bundle so that the
    // public service stays trusted next to a local one.
    void loadCaBundle() {
        if (settings_.caFile.empty()) {
            return;
        }
        std::string why;
        auto extra = readBoundedRegularFile(settings_.caFile, kMaxCertificateFileBytes, &why);
        if (!extra) {
            caError_ = "The CA file could not be read (" + why + "): " + settings_.caFile;
            return;
        }
        std::string bundle;
        const curl_version_info_data* info = curl_version_info(CURLVERSION_NOW);
        if (info->cainfo != nullptr) {
            bundle =
                readBoundedRegularFile(info->cainfo, kMaxCertificateFileBytes, &why).value_or("");
        }
        // The newline keeps the extra file's first PEM line off the end of a system bundle that
        // lacks a final line break.
        bundle += "\n";
        bundle += *extra;
        caBundle_ = std::move(bundle);
    }

    void run() {
        while (true) {
            std::deque<Incoming> incoming;
            std::vector<uint64_t> aborts;
            {
                std::lock_guard lock(mutex_);
                if (stop_) {
                    return;
                }
                // Both queues are taken under the lock and worked off outside it, so submit and
                // abort do not wait for network work.
                incoming.swap(incoming_);
                aborts.swap(aborts_);
            }
            // Starts come before aborts, so a request submitted and aborted within one round is
            // already in active_ when cancel looks for it; the other way round the abort would be
            // lost.
            for (auto& item : incoming) {
                start(std::move(item));
            }
            for (uint64_t id : aborts) {
                cancel(id);
            }
            int running = 0;
            curl_multi_perform(multi_, &running);
            collectFinished();
            // Sleeps for at most a second, less when a socket is ready or a wakeup comes. A wakeup
            // sent before this call is not lost: it makes the poll return at once.
            curl_multi_poll(multi_, nullptr, 0, 1000, nullptr);
        }
    }

    void start(Incoming item) {
        // Read before the request is moved into the transfer.
        const uint64_t id = item.request.id;
        CurlTransfer::Options options{&settings_, caBundle_ ? &*caBundle_ : nullptr};
        auto transfer =
            std::make_unique<CurlTransfer>(std::move(item.request), std::move(item.done), options);
        if (transfer->easy() == nullptr ||
            curl_multi_add_handle(multi_, transfer->easy()) != CURLM_OK) {
            HttpResult failed;
            failed.state = HttpState::Error;
            failed.error =
                HttpError{"The request could not be started.", "libcurl refused the handle"};
            deliver(*transfer, std::move(failed));
            return;
        }
        prepares_.emplace(id, std::move(item.prepare));
        active_.emplace(id, std::move(transfer));
    }

    void cancel(uint64_t id) {
        auto it = active_.find(id);
        if (it == active_.end()) {
            return;  // already over; its result stands
        }
        curl_multi_remove_handle(multi_, it->second->easy());
        HttpResult aborted;
        aborted.state = HttpState::Aborted;
        // The result is delivered here because curl reports nothing for a handle that was removed;
        // the prepare step is dropped without running.
        deliver(*it->second, std::move(aborted));
        active_.erase(it);
        prepares_.erase(id);
    }

    void collectFinished() {
        int left = 0;
        while (CURLMsg* message = curl_multi_info_read(multi_, &left)) {
            if (message->msg != CURLMSG_DONE) {
                continue;
            }
            CurlTransfer* transfer = CurlTransfer::fromEasy(message->easy_handle);
            // Copied because erasing the transfer at the end destroys the request that holds the
            // id.
            const uint64_t id = transfer->request().id;
            // The outcome is read first: removing the handle invalidates the message.
            HttpResult result = transfer->finish(message->data.result);
            curl_multi_remove_handle(multi_, message->easy_handle);
            runPrepare(id, result);
            deliver(*transfer, std::move(result));
            active_.erase(id);
        }
    }

    // Called without the mutex, so a slow prepare step does not block the main thread, though it
    // does hold up this worker's other transfers.
    void runPrepare(uint64_t id, HttpResult& result) {
        auto it = prepares_.find(id);
        if (it == prepares_.end()) {
            return;
        }
        Prepare prepare = std::move(it->second);
        prepares_.erase(it);
        if (prepare && result.state == HttpState::Finished && result.response) {
            try {
                result.prepared = prepare(*result.response);
            } catch (...) {
                // A failed preparation only costs the main thread the work it would have saved.
                result.prepared.reset();
            }
        }
    }

    void deliver(CurlTransfer& transfer, HttpResult result) {
        std::lock_guard lock(mutex_);
        delivered_.push_back({transfer.request(), std::move(result), transfer.takeCompletion()});
    }

    const HttpSettings& settings_;
    CURLM* multi_ = nullptr;
    std::optional<std::string> caBundle_;
    std::optional<std::string> caError_;

    std::mutex mutex_;
    bool stop_ = false;
    std::deque<Incoming> incoming_;
    std::vector<uint64_t> aborts_;
    std::deque<HttpDelivery> delivered_;

    // Worker thread only.
    std::unordered_map<uint64_t, std::unique_ptr<CurlTransfer>> active_;
    std::unordered_map<uint64_t, Prepare> prepares_;
    std::thread thread_;
};

std::unique_ptr<HttpTransport> makeHttpTransport(const HttpSettings& settings) {
    return std::make_unique<CurlTransport>(settings);
}

}  // namespace engine

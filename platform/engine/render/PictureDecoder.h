#pragma once
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <stop_token>
#include <thread>
#include <unordered_set>
#include <vector>

class Texture;

// Decodes pictures on worker threads, so a frame about to show pictures for the first time need
// not wait for them on the main thread. The upload stays with the renderer, on the main thread.
class PictureDecoder final {
public:
    static constexpr int MAX_THREADS = 4;

    explicit PictureDecoder(int threads = DefaultThreads());
    PictureDecoder(const PictureDecoder&) = delete;
    PictureDecoder& operator=(const PictureDecoder&) = delete;
    ~PictureDecoder();  // the workers finish the picture in hand and stop

    // Queues the picture unless it is decoded or queued already; the queue holds it weakly, so a
    // picture dropped meanwhile is never decoded.
    void Request(const std::shared_ptr<const Texture>& texture);
    // Pictures queued or being decoded.
    std::size_t Pending() const;

private:
    static int DefaultThreads();
    void Work(std::stop_token stop);

    mutable std::mutex _mutex;
    std::condition_variable_any _wake;
    struct Queued {
        std::uint64_t id;
        std::weak_ptr<const Texture> texture;
    };
    std::deque<Queued> _queue;
    std::unordered_set<std::uint64_t> _queued;  // ids queued or in hand
    std::vector<std::jthread> _workers;
};

#pragma once
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <unordered_set>
#include <vector>

class Texture;

// Decodes pictures on worker threads, so a frame about to show pictures for the first time need
// not wait for them on the main thread. The upload stays with the renderer, on the main thread.
// Where there are no threads (a web build without them), it has no workers and a picture is
// decoded when first read.
class PictureDecoder final {
public:
    static constexpr int MAX_THREADS = 4;
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
    static constexpr int MIN_THREADS = 0;
#else
    static constexpr int MIN_THREADS = 1;
#endif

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
    void Work();

    mutable std::mutex _mutex;
    std::condition_variable _wake;
    bool _stopping = false;
    struct Queued {
        std::uint64_t id;
        std::weak_ptr<const Texture> texture;
    };
    std::deque<Queued> _queue;
    std::unordered_set<std::uint64_t> _queued;  // ids queued or in hand
    std::vector<std::thread> _workers;
};

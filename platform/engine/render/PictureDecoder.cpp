/*
 * Worker threads take textures from a queue under a mutex and decode them with the lock released,
 * so Request and Pending wait only briefly. An id stays in `_queued` from Request until its
 * decoding ends, which keeps one picture from being queued twice.
 */
#include "platform/engine/render/PictureDecoder.h"

#include <algorithm>

#include "platform/engine/render/Texture.h"

int PictureDecoder::DefaultThreads() {
    // hardware_concurrency may answer 0, which the clamp turns into one thread; 16 cores give 8,
    // cut to 4.
    int cores = static_cast<int>(std::thread::hardware_concurrency());
    return std::clamp(cores / 2, 1, MAX_THREADS);
}

PictureDecoder::PictureDecoder(int threads) {
    for (int i = 0; i < std::max(1, threads); ++i) {
        _workers.emplace_back([this](std::stop_token stop) { Work(stop); });
    }
}

PictureDecoder::~PictureDecoder() {
    // All workers are asked to stop before clear() joins the first, so they wind down together.
    for (std::jthread& worker : _workers) {
        worker.request_stop();
    }
    _wake.notify_all();
    _workers.clear();
}

void PictureDecoder::Request(const std::shared_ptr<const Texture>& texture) {
    if (texture == nullptr || texture->IsDecoded()) {
        return;
    }
    {
        std::lock_guard lock(_mutex);
        if (!_queued.insert(texture->Id()).second) {
            return;
        }
        _queue.push_back({texture->Id(), texture});
    }
    _wake.notify_one();
}

std::size_t PictureDecoder::Pending() const {
    std::lock_guard lock(_mutex);
    return _queued.size();
}

void PictureDecoder::Work(std::stop_token stop) {
    while (true) {
        Queued next;
        {
            std::unique_lock lock(_mutex);
            if (!_wake.wait(lock, stop, [this] { return !_queue.empty(); })) {
                return;
            }
            next = std::move(_queue.front());
            _queue.pop_front();
        }
        if (std::shared_ptr<const Texture> texture = next.texture.lock()) {
            texture->Image();
        }
        // The id goes even when the texture had expired.
        std::lock_guard lock(_mutex);
        _queued.erase(next.id);
    }
}

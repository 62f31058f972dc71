#include "platform/engine/render/PictureDecoder.h"

#include <algorithm>

#include "platform/engine/render/Texture.h"

int PictureDecoder::DefaultThreads() {
    int cores = static_cast<int>(std::thread::hardware_concurrency());
    return MIN_THREADS == 0 ? 0 : std::clamp(cores / 2, 1, MAX_THREADS);
}

PictureDecoder::PictureDecoder(int threads) {
    for (int i = 0; i < std::max(MIN_THREADS, threads); ++i) {
        _workers.emplace_back([this] { Work(); });
    }
}

PictureDecoder::~PictureDecoder() {
    {
        std::lock_guard lock(_mutex);
        _stopping = true;
    }
    _wake.notify_all();
    for (std::thread& worker : _workers) {
        worker.join();
    }
}

void PictureDecoder::Request(const std::shared_ptr<const Texture>& texture) {
    if (texture == nullptr || texture->IsDecoded() || _workers.empty()) {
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

void PictureDecoder::Work() {
    while (true) {
        Queued next;
        {
            std::unique_lock lock(_mutex);
            _wake.wait(lock, [this] { return _stopping || !_queue.empty(); });
            if (_stopping) {
                return;
            }
            next = std::move(_queue.front());
            _queue.pop_front();
        }
        if (std::shared_ptr<const Texture> texture = next.texture.lock()) {
            texture->Image();
        }
        std::lock_guard lock(_mutex);
        _queued.erase(next.id);
    }
}

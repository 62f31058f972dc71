#pragma once

// Progress of an asynchronous scene load.
struct AsyncOperation {
    float progress = 0.0f;
    bool isDone = false;
};

#pragma once

// A bound service that the container starts once, after every binding is made, in binding order.
class IInitializable {
public:
    virtual ~IInitializable() = default;
    virtual void Initialize() = 0;
};

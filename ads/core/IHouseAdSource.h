#pragma once

// Marks the maker's own house-ad sources (cross-promotion and back-fill): the ads service uses
// them from the start and keeps them out of the remote priority process.
class IHouseAdSource {
public:
    virtual ~IHouseAdSource() = default;
};

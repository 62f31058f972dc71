/*
 * Holds one compile-time flag that is read without an instance.
 */
#pragma once

class AlarmNotificationsSettings final {
public:
    static constexpr bool DisableForAndroid33 = true;
};

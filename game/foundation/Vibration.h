// The device's vibration motor: one default short vibration per call. This
// machine has no motor, so a vibration shows as the log line "Vibrate".
#pragma once

class Vibration {
public:
    static void Vibrate();
};

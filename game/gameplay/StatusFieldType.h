#pragma once
// The look of the HUD's short status message.
enum STATUS_FIELD_TYPE : int {
    STATUS_FIELD_PLAIN = 0,    // keep the current look
    STATUS_FIELD_PERFECT = 1,  // yellow field, black text
    STATUS_FIELD_MISSED = 2,   // red field, white text
};

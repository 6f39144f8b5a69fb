/*
 * Turns ffmpeg status codes into readable text and limits what those libraries log to errors.
 */
#include "engine/video/AvError.h"

extern "C" {
#include <libavutil/error.h>
#include <libavutil/log.h>
}

namespace easel {

std::string avErrorText(int status) {
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(status, text, sizeof text);
    return text;
}

void quietAvLogs() { av_log_set_level(AV_LOG_ERROR); }

}  // namespace easel

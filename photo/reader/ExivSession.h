#pragma once
// The metadata library's process-wide settings, made once before its first use: no warnings
// on stderr (a damaged photo gets one message from the program instead), a thread-safe XMP
// parser, and the ISO media file parser switched on so that HEIC photos are read as images
// rather than handed to the video parsers.

namespace quorvex::photo::ExivSession {

void Begin();

} // namespace quorvex::photo::ExivSession

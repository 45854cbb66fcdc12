// The source of the precompiled header of the standard headers that the
// libraries of the test build share (cmake/kvo.cmake, kvo_std_headers): the
// header is made from this empty file's target and reused by every library.

// Placeholder for a folder library that has no sources yet.
namespace { [[maybe_unused]] int tv_empty_library_anchor = 0; }

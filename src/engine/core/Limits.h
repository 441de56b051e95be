#pragma once
// Limits on what data files and templates may ask of the engine. No real content comes near them
// (the game's own files nest below 20 levels and its largest scene holds some 400 objects); they
// exist so that a damaged or hostile file gets a clear error instead of exhausting memory or the
// stack. docs/reliability.md lists them.

#include <cstddef>

namespace engine {

/// Deepest nesting of JSON objects and arrays in one file.
constexpr std::size_t kMaxJsonNesting = 128;
/// Objects one scene file or one template instantiation may create (nested templates included).
constexpr std::size_t kMaxObjectsPerLoad = 20000;
/// Objects the world may hold; an instantiation that would pass it is refused.
constexpr std::size_t kMaxLiveObjects = 100000;
/// Instantiations running inside each other (a template whose creation creates templates, such as
/// a pool of fighters that carry their own pools); deeper means a template that creates itself.
constexpr int kMaxInstantiationDepth = 16;
/// Copies one pool may make of its template.
constexpr int kMaxPoolSize = 1024;

}  // namespace engine

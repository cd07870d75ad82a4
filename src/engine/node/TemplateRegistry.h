#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace glyphora {

class Node;

/// Builds the content of one instance: `instance` is a fresh, active node named after the template,
/// already under its parent; the factory adds behaviours, children and transform values to it.
using TemplateFactory = std::function<void(Node& instance)>;

/// Templates by name (World::Instantiate builds them). The composition root registers them at start-up.
/// Main thread only.
class TemplateRegistry {
  public:
    /// Registers or replaces the template of that name.
    void Register(std::string name, TemplateFactory factory) {
        factories[std::move(name)] = std::move(factory);
    }
    bool Contains(std::string_view name) const { return factories.find(name) != factories.end(); }
    /// The factory, or null. Valid until the next Register.
    const TemplateFactory* Find(std::string_view name) const {
        const auto found = factories.find(name);
        return found == factories.end() ? nullptr : &found->second;
    }

  private:
    std::map<std::string, TemplateFactory, std::less<>> factories;
};

}  // namespace glyphora

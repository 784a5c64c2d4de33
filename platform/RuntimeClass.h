#pragma once

#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

// Classes that can be created from their name, as documents and settings name them. A class
// is registered once with its schema number; creating by a name nobody registered gives
// nothing. The registry is a function-local static, so registration may run during static
// construction in any order.
namespace tvplatform {

class RuntimeClassRegistry
{
public:
    struct Entry {
        std::string name;
        unsigned schema = 0;
        std::type_index type = typeid(void);
        std::function<std::shared_ptr<void>()> create;
    };

    // Registers a creatable class; false (and the earlier registration stays) when the name is
    // taken already.
    template <class T>
    bool Register(const std::string& name, unsigned schema = 0)
    {
        return Add({name, schema, typeid(T), [] { return std::shared_ptr<void>(std::make_shared<T>()); }});
    }

    // A new object of the named class (exact name), null for an unknown name.
    std::shared_ptr<void> Create(const std::string& name) const;
    // The same, typed: null also when the name belongs to another class.
    template <class T>
    std::shared_ptr<T> CreateAs(const std::string& name) const
    {
        const Entry* entry = Find(name);
        if (!entry || entry->type != std::type_index(typeid(T)))
            return nullptr;
        return std::static_pointer_cast<T>(entry->create());
    }

    const Entry* Find(const std::string& name) const;
    const std::vector<Entry>& Entries() const { return m_entries; }

private:
    bool Add(Entry entry);
    std::vector<Entry> m_entries;
};

// The program's one registry.
RuntimeClassRegistry& RuntimeClasses();

} // namespace tvplatform

/*
 * Keeps class factories in registration order and finds them by exact name; Add refuses empty and
 * taken names, so a name has one factory.
 */
#include "platform/RuntimeClass.h"

namespace tvplatform {

bool RuntimeClassRegistry::Add(Entry entry)
{
    if (entry.name.empty() || Find(entry.name))
        return false;
    m_entries.push_back(std::move(entry));
    return true;
}

// The pointer leads into m_entries, so a later registration may invalidate it.
const RuntimeClassRegistry::Entry* RuntimeClassRegistry::Find(const std::string& name) const
{
    for (const Entry& entry : m_entries)
        if (entry.name == name)
            return &entry;
    return nullptr;
}

std::shared_ptr<void> RuntimeClassRegistry::Create(const std::string& name) const
{
    const Entry* entry = Find(name);
    return entry ? entry->create() : nullptr;
}

RuntimeClassRegistry& RuntimeClasses()
{
    static RuntimeClassRegistry registry;
    return registry;
}

} // namespace tvplatform

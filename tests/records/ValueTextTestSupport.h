#pragma once

#include "values/ProjectLocale.h"
#include "values/TextHelpers.h"

#include "platform/Locale.h"

#include <optional>
#include <string>

// An edit box that only holds its text, for the data-exchange and spin helpers.
class CTextEdit : public IEditControl
{
public:
    explicit CTextEdit(std::string initial = {}) : text(std::move(initial)) {}
    std::string GetText() const override { return text; }
    void SetText(const std::string& value) override { text = value; }
    std::string text;
};

// Pins a locale with the given measurement system (0 metric, 1 U.S.) and makes it the
// program's for the lifetime of the object.
class ScopedMeasurementSystem
{
public:
    explicit ScopedMeasurementSystem(int system)
    {
        tvplatform::LocaleInfo info = tvplatform::CurrentLocale();
        info.measurementSystem = system;
        m_locale.emplace(info);
        ProjectLocale().ReadMeasurementSystem();
    }
    ~ScopedMeasurementSystem()
    {
        m_locale.reset();
        ProjectLocale().ReadMeasurementSystem();
    }
    ScopedMeasurementSystem(const ScopedMeasurementSystem&) = delete;
    ScopedMeasurementSystem& operator=(const ScopedMeasurementSystem&) = delete;

private:
    std::optional<tvplatform::ScopedLocale> m_locale;
};

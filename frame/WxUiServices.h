#pragma once

#include "platform/UiServices.h"

#include <functional>

class CMainFrame;
class CquenmarkApp;

// The user-interface services over the real windows: the main frame's status bar, ribbon and
// panes, message boxes and the file dialogs.
class CWxUiServices : public tvplatform::IUiServices
{
public:
    explicit CWxUiServices(CquenmarkApp& app) : m_app(app) {}

    // Answers message boxes in place of the user (tests); none: the real box.
    std::function<int(const std::string& text, const std::string& caption, unsigned style)> m_messageHook;

    void SetStatusText(const std::string& text) override;
    int MessageBox(const std::string& text, const std::string& caption, unsigned style) override;
    void BeginWaitCursor() override;
    void EndWaitCursor() override;
    bool IsRibbonContextCategoryVisible(int contextId) override;
    void ShowRibbonContextCategory(int contextId) override;
    void SelectRibbonComboItem(unsigned commandId, int item) override;
    void SetRibbonText(unsigned commandId, const std::string& text) override;
    void Beep() override;
    void RefreshPanes(const void* document) override;
    void ShowTaskNotes(const void* document, long long taskKey) override;
    bool IsFullScreen() override;
    bool ShowTextImportOptions(int& language, int& dateOrder) override;
    bool ShowBaselineDialog(tvplatform::BaselineDialogState& state,
                            const std::function<void(tvplatform::BaselineDialogState&)>& updateControls) override;
    bool PromptSaveFileName(std::string& path, const std::string& title, const std::vector<std::string>& filters,
                            const std::string& folder, int& filterIndex) override;
    bool BrowseForDataFile(std::string& path, const std::vector<std::string>& filters, int filterIndex) override;
    void AddToRecentFileList(const std::string& path) override;
    void SetChartDataSource(const std::string& chartPath, const std::string& dataSource) override;
    void RemoveChartDataSource(const std::string& chartPath) override;
    bool IsDataSourceInUse(const std::string& dataSource, const void* document) override;
    void EmptyDocumentPanes(const void* document) override;
    tvplatform::DocumentOpenState GetDocumentOpenState() override;
    // The frame's Find dialog settings, and commands posted to the frame.
    tvplatform::FindSettings GetFindSettings() override;
    void PostCommand(unsigned commandId) override;
    // The Legend Fields dialog over the main frame.
    bool ShowLegendTitles(tvplatform::ILegendTitles& titles) override;

private:
    CMainFrame* Frame() const;
    CquenmarkApp& m_app;
};

#include "help/help_engine.h"

#include "help/help_index.h"
#include "help/topic_viewer.h"
#include "platform/files/data_files.h"
#include "ui/screen.h"

namespace velmor {
namespace {

// F1 asks for the topic, Ctrl-F1 for the index; the last one pressed before the request is
// served decides. While a viewer runs, both reach it as ordinary keys.
bool TakeHotKey(HelpEngineState& engine, Key key) {
    if (engine.helpBusy || !engine.helpEnabled) return false;
    if (key == keys::F1) {
        engine.topicRequest = true;
        engine.indexRequest = false;
        return true;
    }
    if (key == keys::CtrlF1) {
        engine.indexRequest = true;
        engine.topicRequest = false;
        return true;
    }
    return false;
}

// Runs at every wait point: the program is waiting for a key, pausing or sounding a note, so
// it is in the middle of neither a screen write nor anything else the viewers would disturb.
void ServeRequest(HelpHost& host) {
    HelpEngineState& engine = host.helpEngine;
    if (!engine.helpEnabled || engine.helpBusy) return;
    if (engine.topicRequest) {
        engine.topicRequest = false;
        ShowTopic(host);
    } else if (engine.indexRequest) {
        engine.indexRequest = false;
        ShowIndex(host);
    }
}

// An outer call owns the help until it returns, even when it unwinds.
class BusyScope {
public:
    explicit BusyScope(HelpEngineState& engine) : engine_(engine), outer_(!engine.helpBusy) { engine_.helpBusy = true; }
    ~BusyScope() {
        if (outer_) engine_.helpBusy = false;
    }
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;

private:
    HelpEngineState& engine_;
    bool outer_;
};

}  // namespace

void InstallHelpEngine(HelpHost& host, const HelpParameters& parameters, const std::string& dataDir) {
    HelpEngineState& engine = host.helpEngine;
    engine.parameters = parameters;
    engine.dataDir = dataDir;
    engine.windows.WindowShadow = parameters.WindowShadow;
    engine.windows.shadowAttribute = kShadowAttribute;  // always a colour display: dark grey on black
    engine.helpEnabled = false;
    engine.topicRequest = engine.indexRequest = false;
    host.machine.setKeyFilter([&engine](Key key) { return TakeHotKey(engine, key); });
    host.machine.setWaitHook([&host] { ServeRequest(host); });
    if (parameters.HelpBaseName.empty()) return;
    engine.helpFileName = parameters.HelpBaseName + ".hlp";
    auto path = FindDataFile(engine.helpFileName, dataDir, /*anyCase=*/true);
    engine.helpEnabled = path && HelpSignatureTest(*path);
}

void UninstallHelpEngine(HelpHost& host) {
    host.machine.setKeyFilter(nullptr);
    host.machine.setWaitHook(nullptr);
    host.helpEngine.topicRequest = host.helpEngine.indexRequest = false;
}

void ShowTopic(HelpHost& host) {
    BusyScope busy(host.helpEngine);
    if (!host.helpEngine.helpEnabled) return;
    if (ViewTopic(host) == TopicExit::IndexWanted) ShowIndex(host);
}

void ShowIndex(HelpHost& host) {
    BusyScope busy(host.helpEngine);
    if (!host.helpEngine.helpEnabled) return;
    ViewIndex(host);
}

std::unique_ptr<HelpSource> OpenHelpFile(const HelpEngineState& engine) {
    if (engine.helpFileName.empty()) return nullptr;
    auto path = FindDataFile(engine.helpFileName, engine.dataDir, /*anyCase=*/true);
    if (!path) return nullptr;
    auto file = std::make_unique<HelpFileSource>(*path);
    if (!file->isOpen()) return nullptr;
    return file;
}

}  // namespace velmor

#pragma once
// What the UA advert network tells its listener, on the main thread in later frames.

#include <string>

/// How a shown UA advert ended.
enum class UaShowResult { Failed, Skipped, Finished };

class UaListener {
public:
    virtual ~UaListener() = default;

    virtual void OnUaReady(const std::string& placementId) = 0;
    virtual void OnUaDidError(const std::string& message) = 0;
    virtual void OnUaDidStart(const std::string& placementId) = 0;
    virtual void OnUaDidFinish(const std::string& placementId, UaShowResult showResult) = 0;
};

#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace Trelvex {

// How a requested advert ended.
enum class AdOutcome { Finished, Cancelled };

// What the game needs of an advertising network: whether an advert could be shown now, and
// showing one, rewarded or not, with its outcome reported later (or at once). The game never
// knows which provider runs; a real network is one more provider behind this.
class AdProvider {
public:
    using Done = std::function<void(AdOutcome)>;
    virtual ~AdProvider() = default;
    virtual void Init() {}
    virtual bool IsRewardedAdAvailable() const = 0;
    virtual bool IsNormalAdAvailable() const = 0;
    virtual void ShowRewardedVideo(Done done) = 0;
    // A commercial break; its outcome is always reported as finished.
    virtual void ShowVideo(Done done) = 0;
    virtual void SetSoundEnabled(bool enabled) { soundEnabled_ = enabled; }
    bool soundEnabled() const { return soundEnabled_; }
    // Whether the player consents to adverts chosen by their personal data; none until told.
    virtual void SetPersonalisedAdsConsent(bool consent) { personalisedAdsConsent_ = consent; }
    std::optional<bool> personalisedAdsConsent() const { return personalisedAdsConsent_; }
    // Real seconds of the frame, for providers that run their own adverts.
    virtual void Update(float realDeltaTime) { (void)realDeltaTime; }
    virtual bool IsShowing() const = 0;
    // The player closed the running advert (a close button of its own).
    virtual void Close() {}
    // What the game itself must show while the advert runs, and for how long (providers that
    // draw their own adverts: nothing).
    virtual std::string OverlayText() const { return {}; }
    virtual float SecondsLeft() const { return 0.0f; }
    // Which of the game's cards OverlayText is (its place in the list the game gave).
    virtual int OverlayCardKind() const { return 0; }

private:
    bool soundEnabled_ = true;
    std::optional<bool> personalisedAdsConsent_;
};

// The provider of tests: available or not, and an advert runs until the test finishes or
// cancels it.
class ScriptedAdProvider final : public AdProvider {
public:
    bool available = true;
    int rewardedRequests = 0;
    int normalRequests = 0;

    bool IsRewardedAdAvailable() const override { return available; }
    bool IsNormalAdAvailable() const override { return available; }
    void ShowRewardedVideo(Done done) override;
    void ShowVideo(Done done) override;
    bool IsShowing() const override { return static_cast<bool>(done_); }
    // Ends the running advert; false when none runs.
    bool finish() { return end(AdOutcome::Finished); }
    bool cancel() { return end(AdOutcome::Cancelled); }

private:
    bool end(AdOutcome outcome);
    Done done_;
};

// No adverts at all (the setting "none"): nothing is ever available, and a request that comes
// anyway ends at once without a reward.
class NoAdProvider final : public AdProvider {
public:
    bool IsRewardedAdAvailable() const override { return false; }
    bool IsNormalAdAvailable() const override { return false; }
    void ShowRewardedVideo(Done done) override { done(AdOutcome::Cancelled); }
    void ShowVideo(Done done) override { done(AdOutcome::Finished); }
    bool IsShowing() const override { return false; }
};

// The offline provider of the desktop: the game's own card (a tip, something to unlock, the
// next event) is shown for a few seconds with a countdown; closing it before the end counts
// as cancelled. The card is drawn by whoever reads cardShown(), cardText() and secondsLeft().
class HouseAdProvider final : public AdProvider {
public:
    static constexpr float SECONDS = 5.0f;

    // The cards it cycles through (texts of the game's own content).
    void setCards(std::vector<std::string> cards) { cards_ = std::move(cards); }
    bool IsRewardedAdAvailable() const override { return true; }
    bool IsNormalAdAvailable() const override { return true; }
    void ShowRewardedVideo(Done done) override;
    void ShowVideo(Done done) override;
    void Update(float realDeltaTime) override;
    bool IsShowing() const override { return static_cast<bool>(done_); }

    const std::string& cardText() const;
    std::string OverlayText() const override { return done_ ? cardText() : std::string(); }
    int OverlayCardKind() const override { return static_cast<int>(next_); }
    float SecondsLeft() const override { return left_; }
    // The close button: before the end the advert counts as cancelled (a commercial break
    // cannot be cancelled, it just ends).
    void Close() override;

private:
    void start(Done done, bool rewarded);
    Done done_;
    bool rewarded_ = false;
    float left_ = 0.0f;
    std::size_t next_ = 0;
    std::vector<std::string> cards_;
};

}  // namespace Trelvex

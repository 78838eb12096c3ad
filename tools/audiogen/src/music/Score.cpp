/*
 * Writes the whole song as note events, sixteen steps to the bar. The bar number drives
 * everything: it selects a section and a chord, and from these the Write functions decide what
 * each part plays. ComposeBgm runs them bar by bar, then lays the melody on top at fixed bars.
 * Randomness is confined to the bubbles and comes from one generator with a fixed seed.
 */
#include "music/Score.hpp"

#include <array>

#include "synth/Noise.hpp"

namespace audiogen {
namespace {

// Notes are MIDI numbers, where 60 is middle C. The arp needs its four tones because kArpWalk
// indexes 0 to 3. Pad voicings stay close together: from Dm to Bb only 57 moves, to 58.
struct Chord {
    int bass;                // low root
    std::array<int, 3> pad;  // close voicing around middle C
    std::array<int, 4> arp;  // chord tones an octave up
};

// i – VI – III – VII: open and adventurous without turning dark.
const std::array<Chord, 4> kVerse = {{
    {38, {57, 62, 65}, {62, 65, 69, 74}},  // Dm
    {34, {58, 62, 65}, {62, 65, 70, 74}},  // Bb
    {41, {57, 60, 65}, {60, 65, 69, 72}},  // F
    {36, {55, 60, 64}, {60, 64, 67, 72}},  // C
}};
// iv – i – VI – V: the bridge leans on A major to pull back home.
const std::array<Chord, 4> kBridge = {{
    {43, {58, 62, 67}, {62, 67, 70, 74}},  // Gm
    {38, {57, 62, 65}, {62, 65, 69, 74}},  // Dm
    {34, {58, 62, 65}, {62, 65, 70, 74}},  // Bb
    {33, {57, 61, 64}, {61, 64, 69, 73}},  // A
}};

// The order matters: WritePad uses the value as an index into its table of levels.
enum class Section { Intro, Drive, Theme, Bridge, Finale };

// Each limit is the first bar of the next section. They are multiples of four, so every section
// begins on the first chord of its progression.
Section SectionOf(int bar) {
    if (bar < 8) return Section::Intro;
    if (bar < 16) return Section::Drive;
    if (bar < 24) return Section::Theme;
    if (bar < 32) return Section::Bridge;
    return Section::Finale;
}

// Bar 24 opens the bridge on Gm and bar 27 closes the first round on A.
const Chord& ChordOf(int bar) {
    return SectionOf(bar) == Section::Bridge ? kBridge[bar % 4] : kVerse[bar % 4];
}

// Melody lines, one pattern per bar: {step, length, note, velocity}.
using Phrase = std::array<Pattern, 4>;

// Within each bar of these phrases a note ends no later than the next begins, and none crosses the
// bar line: here 4 + 2 + 2 + 6 + 2 fills the 16 steps.
const Phrase kThemeA = {{
    {{0, 4, 69, 0.8f}, {4, 2, 74, 0.7f}, {6, 2, 76, 0.7f}, {8, 6, 77, 0.85f}, {14, 2, 76, 0.6f}},
    {{0, 6, 74, 0.8f}, {6, 2, 72, 0.6f}, {8, 4, 74, 0.7f}, {12, 4, 77, 0.75f}},
    {{0, 4, 72, 0.8f}, {4, 4, 69, 0.7f}, {8, 2, 72, 0.7f}, {10, 2, 77, 0.75f}, {12, 4, 76, 0.8f}},
    {{0, 6, 76, 0.8f}, {6, 2, 74, 0.6f}, {8, 4, 72, 0.7f}, {12, 4, 67, 0.65f}},
}};
// The last note holds 12 steps, leaving a four-step breath before the bridge.
const Phrase kThemeB = {{
    {{0, 4, 69, 0.8f}, {4, 2, 74, 0.7f}, {6, 2, 76, 0.7f}, {8, 4, 77, 0.8f}, {12, 4, 81, 0.85f}},
    {{0, 6, 79, 0.85f}, {6, 2, 77, 0.65f}, {8, 8, 74, 0.75f}},
    {{0, 4, 72, 0.75f}, {4, 4, 77, 0.75f}, {8, 4, 81, 0.85f}, {12, 4, 79, 0.75f}},
    {{0, 12, 76, 0.8f}},
}};
// Each bar is written against the matching chord of kBridge; the closing 73 and 76 belong to its A
// major.
const Phrase kBridgeLine = {{
    {{0, 8, 74, 0.65f}, {8, 8, 70, 0.6f}},
    {{0, 8, 69, 0.65f}, {8, 6, 77, 0.65f}, {14, 2, 76, 0.5f}},
    {{0, 6, 77, 0.7f}, {6, 2, 74, 0.55f}, {8, 8, 70, 0.6f}},
    {{0, 8, 73, 0.7f}, {8, 8, 76, 0.7f}},
}};
const Phrase kFinaleEnd = {{
    {{0, 4, 81, 0.85f}, {4, 2, 79, 0.7f}, {6, 2, 77, 0.7f}, {8, 4, 76, 0.75f}, {12, 4, 74, 0.75f}},
    {{0, 6, 77, 0.8f}, {6, 2, 74, 0.6f}, {8, 8, 70, 0.7f}},
    {{0, 4, 72, 0.75f}, {4, 4, 77, 0.75f}, {8, 6, 81, 0.85f}, {14, 2, 79, 0.6f}},
    {{0, 8, 79, 0.8f}, {8, 8, 76, 0.7f}},
}};

// Order in which the arpeggio walks the four chord tones over a bar.
constexpr std::array<int, 16> kArpWalk = {0, 1, 2, 3, 1, 2, 3, 2, 0, 1, 2, 3, 2, 3, 1, 2};

// The pitches in a phrase are absolute, hence the zero offset, unlike the bass pattern, which is
// relative to a root.
void PlacePhrase(Track& track, const Phrase& phrase, int firstBar, float velocity) {
    for (int i = 0; i < 4; ++i)
        track.Place(phrase[static_cast<std::size_t>(i)], firstBar + i, 0, velocity);
}

void WritePad(Score& score, int bar) {
    // One level per section, in the order of the enum: bar 10 is in Drive and gets 0.5. A new
    // section needs an entry here too.
    static constexpr float kLevel[] = {0.75f, 0.5f, 0.45f, 0.6f, 0.5f};
    const float velocity = kLevel[static_cast<int>(SectionOf(bar))];
    for (int note : ChordOf(bar).pad)
        score.pad.Add({bar * 16.0, 16.0, note, velocity, 0.0f});
}

void WriteArp(Score& score, int bar) {
    const Section section = SectionOf(bar);
    const Chord& chord = ChordOf(bar);
    for (int step = 0; step < 16; ++step) {
        // The intro and the last bar walk in eighths; everything else runs in sixteenths.
        const bool eighths = section == Section::Intro || bar == score.bars - 1;
        // Skipping odd steps also leaves only the stronger accent and the -0.45 pan in these bars.
        if (eighths && step % 2 != 0) continue;
        float velocity = step % 2 == 0 ? 0.45f : 0.3f;
        // Swells through the intro: the factor runs from 0.75 in bar 0 to 1.03 in bar 7.
        if (section == Section::Intro) velocity *= 0.75f + 0.04f * static_cast<float>(bar);
        if (section == Section::Bridge) velocity *= 0.8f;
        // Step 5 reads index 2 of the walk, which over Dm is note 69.
        const int note =
            chord.arp[static_cast<std::size_t>(kArpWalk[static_cast<std::size_t>(step)])];
        const float pan = step % 2 == 0 ? -0.45f : 0.45f;
        score.arp.Add({bar * 16.0 + step, 1.0, note, velocity, pan});
    }
}

void WriteBass(Score& score, int bar) {
    const Section section = SectionOf(bar);
    const int root = ChordOf(bar).bass;
    const double at = bar * 16.0;
    if (section == Section::Intro) {
        // The first four bars have no bass. After that, 15 steps out of 16 leave a small gap
        // before the next root.
        if (bar >= 4) score.bass.Add({at, 15.0, root, 0.6f});
        return;
    }
    if (section == Section::Bridge) {
        score.bass.Add({at, 7.0, root, 0.75f});
        score.bass.Add({at + 8, 7.0, root + 12, 0.6f});
        return;
    }
    if (bar == score.bars - 1) {
        // Stops four steps early, so the line rests before the loop returns to the start.
        score.bass.Add({at, 12.0, root, 0.7f});
        return;
    }
    // Pulsing eighths with an octave lift: the engine that keeps the run moving.
    const Pattern pulse = {{0, 3, 0, 0.9f},  {3, 1, 0, 0.5f},  {4, 2, 12, 0.6f},  {6, 2, 0, 0.7f},
                           {8, 3, 0, 0.85f}, {11, 1, 0, 0.5f}, {12, 2, 12, 0.6f}, {14, 2, 7, 0.6f}};
    // Pattern notes are semitones above the root: with root 38, the 12 plays 50 and the 7 plays
    // 45.
    score.bass.Place(pulse, bar, root);
}

// The last bar and the intro return early with their own sparse parts. The first half of the
// bridge skips the kick and snare groove but still reaches the hats at the end.
void WriteDrums(Score& score, int bar) {
    const Section section = SectionOf(bar);
    const double at = bar * 16.0;
    const bool last = bar == score.bars - 1;
    const bool shaker = (section == Section::Intro && bar >= 4) || last;
    const bool groove = section == Section::Drive || section == Section::Theme ||
                        section == Section::Finale || (section == Section::Bridge && bar >= 28);

    if (shaker) {
        for (int step = 0; step < 16; ++step)
            score.hat.Add({at + step, 0.5, 0, step % 2 == 0 ? 0.12f : 0.2f, 0.3f});
    }
    if (last) {
        score.kick.Add({at, 1.0, 0, 0.8f});
        score.snare.Add({at + 4, 1.0, 0, 0.35f});
        return;
    }
    if (section == Section::Intro) return;

    if (groove) {
        score.kick.Add({at, 1.0, 0, 0.9f});
        score.kick.Add({at + 8, 1.0, 0, 0.85f});
        // These two conditions stack: bar 19 gets kicks on steps 0, 8, 10 and 14.
        if (section != Section::Bridge && bar % 2 == 1) score.kick.Add({at + 10, 1.0, 0, 0.6f});
        if (section != Section::Bridge && bar % 4 == 3) score.kick.Add({at + 14, 1.0, 0, 0.55f});
        score.snare.Add({at + 4, 1.0, 0, 0.55f});
        score.snare.Add({at + 12, 1.0, 0, 0.55f});
    }
    // The roll rises from 0.12 to 0.47. On step 12 it sounds together with the groove's own snare.
    if (bar == 31) {
        // A soft roll that swells into the finale.
        for (int step = 8; step < 16; ++step)
            score.snare.Add({at + step, 1.0, 0, 0.12f + 0.05f * static_cast<float>(step - 8)});
    }
    const bool busy = section == Section::Theme || section == Section::Finale;
    for (int step = 0; step < 16; ++step) {
        // Must be tested before the even steps, since 2, 6, 10 and 14 are even as well. The longer
        // gate makes Hat ring more openly.
        if (step % 4 == 2) {
            score.hat.Add({at + step, 2.0, 0, 0.32f, 0.25f});  // open offbeat
        } else if (step % 2 == 0) {
            score.hat.Add({at + step, 0.5, 0, 0.16f, 0.25f});
        } else if (busy) {
            score.hat.Add({at + step, 0.5, 0, 0.07f, -0.2f});
        }
    }
}

// The generator is passed by reference so that its sequence runs on from bar to bar. Adding or
// removing a draw changes all bubbles after it.
void WriteBubbles(Score& score, Noise& random, int bar) {
    const int count = SectionOf(bar) == Section::Intro ? random.Int(2, 5) : random.Int(0, 3);
    for (int i = 0; i < count; ++i) {
        // Starting no later than 15.5 keeps the half-step note inside its bar.
        const double step = bar * 16.0 + random.Uniform(0.0f, 15.5f);
        // Braces evaluate their elements left to right, so the draws happen in a fixed order;
        // plain function arguments would not promise that.
        score.bubbles.Add({step, 0.5, random.Int(74, 95), random.Uniform(0.12f, 0.3f),
                           random.Uniform(-0.8f, 0.8f)});
    }
}

}  // namespace

Score ComposeBgm() {
    Score score;
    Noise random(0xB0BB1E5);
    for (int bar = 0; bar < score.bars; ++bar) {
        WritePad(score, bar);
        WriteArp(score, bar);
        WriteBass(score, bar);
        WriteDrums(score, bar);
        WriteBubbles(score, random, bar);
    }
    // Six four-bar phrases cover bars 16 to 39, so the intro and Drive have no melody. The start
    // bars repeat the limits in SectionOf and must move with them.
    PlacePhrase(score.lead, kThemeA, 16, 0.9f);
    PlacePhrase(score.lead, kThemeB, 20, 0.9f);
    PlacePhrase(score.lead, kBridgeLine, 24, 0.8f);
    PlacePhrase(score.lead, kBridgeLine, 28, 0.85f);
    PlacePhrase(score.lead, kThemeA, 32, 1.0f);
    PlacePhrase(score.lead, kFinaleEnd, 36, 1.0f);
    return score;
}

}  // namespace audiogen

/*
 * Defines a getter and a setter for each option, expanded by macros from the option lists. Every
 * access goes to store(), which is the installed store or else a neutral one that holds its values
 * in memory. Getters of the setup and QSL options pass through HeldReads, which reuses answers
 * while a ReadHold keeps them; user item getters ask the store each time. Setters write to the
 * store first and then drop all kept answers, so that the next read sees the new value.
 */
#include "common/Options.h"

#include <QHash>

#include <array>

namespace Options {

namespace {

// The neutral store's values, by key and element.
struct NeutralValues {
    QHash<quint64, bool> checks;
    QHash<quint64, QString> texts;
    QHash<int, int> choices;
};

NeutralValues& neutralValues() {
    static NeutralValues values;
    return values;
}

// The key fills the upper 32 bits and the index the lower: key 3 with index 2 gives 12884901890.
// Going through quint32 stops a negative index from spreading its sign bits over the key.
quint64 slot(Key key, int index) { return (quint64(quint32(key)) << 32) | quint32(index); }

// Not owned: nothing here deletes it, so it must stay alive until another store or null is
// installed.
Store* installedStore = nullptr;

// What a ReadHold keeps of the store's answers: the options of one value by
// key (an entry counts while it carries the current generation), the
// elements of arrays by key and element.
struct HeldReads {
    platform::PauseHold::Flags flags;
    // Starts above the entries' 0, so that no entry counts before its first read.
    quint32 generation = 1;
    // One generation covers all three fields, so a key must be read as one kind only; reading its
    // check would mark its text as current too.
    struct Entry {
        quint32 generation = 0;
        bool check = false;
        int choice = 0;
        QString text;
    };
    std::array<Entry, size_t(Key::Count)> single;
    QHash<quint64, bool> checks;
    QHash<quint64, QString> texts;
    // Raising the generation outdates the whole array without touching it. The hash entries carry
    // no generation and have to be removed.
    void forget() {
        ++generation;
        if (!checks.isEmpty())
            checks.clear();
        if (!texts.isEmpty())
            texts.clear();
    }
};

HeldReads& heldReads() {
    static HeldReads held;
    return held;
}

bool keeping() { return heldReads().flags.keeping(); }

// One kept answer: a value's own in its entry (`field`), an element's in
// `elements`; `read` asks the store.
template <typename T, typename Read>
T heldValue(Key key, int index, T HeldReads::Entry::*field, QHash<quint64, T>& elements, Read read) {
    if (!keeping())
        return read();
    HeldReads& h = heldReads();
    // Element 0 of an array uses the same entry as a plain option; only other indexes go to the
    // hash.
    if (index == 0) {
        HeldReads::Entry& e = h.single[size_t(key)];
        if (e.generation != h.generation) {
            e.*field = read();
            // Marked current only after the read, so a read that throws leaves the entry to be
            // asked for again.
            e.generation = h.generation;
        }
        return e.*field;
    }
    const quint64 at = slot(key, index);
    if (const auto it = elements.constFind(at); it != elements.constEnd())
        return *it;
    T value = read();
    elements.insert(at, value);
    return value;
}

bool heldCheck(Key key, int index) {
    return heldValue(key, index, &HeldReads::Entry::check, heldReads().checks,
                     [&] { return store().check(key, index); });
}

QString heldText(Key key, int index) {
    return heldValue(key, index, &HeldReads::Entry::text, heldReads().texts,
                     [&] { return store().text(key, index); });
}

// Choices have no index, so they need no hash and use the entry alone.
int heldChoice(Key key) {
    if (!keeping())
        return store().choice(key);
    HeldReads& h = heldReads();
    HeldReads::Entry& e = h.single[size_t(key)];
    if (e.generation != h.generation) {
        e.choice = store().choice(key);
        e.generation = h.generation;
    }
    return e.choice;
}

// A write through the accessors: what was kept is read again.
void written() { heldReads().forget(); }

} // namespace

// Only the outermost hold drops the kept answers at its start and end; a nested one leaves those
// of the outer in place.
ReadHold::ReadHold() : hold_(heldReads().flags, [] { heldReads().forget(); }) {
    if (hold_.outermost())
        heldReads().forget();
}

ReadHold::~ReadHold() {
    if (hold_.outermost())
        heldReads().forget();
}

void ReadHold::turn() { hold_.turn(); }

bool Store::check(Key key, int index) { return neutralValues().checks.value(slot(key, index), false); }
void Store::setCheck(Key key, int index, bool value) { neutralValues().checks.insert(slot(key, index), value); }
QString Store::text(Key key, int index) { return neutralValues().texts.value(slot(key, index)); }
void Store::setText(Key key, int index, const QString& value) { neutralValues().texts.insert(slot(key, index), value); }
// The report date format starts on its first button, as the configuration
// window's load does; the other groups start with none selected.
int Store::choice(Key key) {
    return neutralValues().choices.value(int(key), key == Key::ReportDateFormatButton ? 0 : -1);
}
void Store::setChoice(Key key, int index) { neutralValues().choices.insert(int(key), index); }
void Store::setCheckValue(Key key, int value) {
    (void)key;
    (void)value;
}

void SetCheckValue(Key key, int value) {
    store().setCheckValue(key, value);
    written();
}

// Looked up on each access, so a newly installed store serves the very next call.
Store& store() {
    static Store neutral;
    return installedStore ? *installedStore : neutral;
}

// Null goes back to the neutral store, whose values are still there. Answers kept from the former
// store are dropped.
void installStore(Store* s) {
    installedStore = s;
    written();
}

void resetNeutralStore() { neutralValues() = NeutralValues(); }

// The configuration windows' options read through the hold; the user items'
// from the store.
#define VARNOKE_OPTION_DEFINE_Check(name) \
    bool name() { return heldCheck(Key::name, 0); } \
    void Set##name(bool value) { store().setCheck(Key::name, 0, value); written(); }
#define VARNOKE_OPTION_DEFINE_CheckArray(name) \
    bool name(int index) { return heldCheck(Key::name, index); } \
    void Set##name(int index, bool value) { store().setCheck(Key::name, index, value); written(); }
#define VARNOKE_OPTION_DEFINE_Text(name) \
    QString name() { return heldText(Key::name, 0); } \
    void Set##name(const QString& value) { store().setText(Key::name, 0, value); written(); }
// Combo and ComboArray resolve to the Text macros in force where they are used, so they need no
// second definition for the user items further down.
#define VARNOKE_OPTION_DEFINE_Combo(name) VARNOKE_OPTION_DEFINE_Text(name)
#define VARNOKE_OPTION_DEFINE_TextArray(name) \
    QString name(int index) { return heldText(Key::name, index); } \
    void Set##name(int index, const QString& value) { store().setText(Key::name, index, value); written(); }
#define VARNOKE_OPTION_DEFINE_ComboArray(name) VARNOKE_OPTION_DEFINE_TextArray(name)
#define VARNOKE_OPTION_DEFINE_Choice(name) \
    int name() { return heldChoice(Key::name); } \
    void Set##name(int index) { store().setChoice(Key::name, index); written(); }
// Pastes the kind onto the macro prefix: kind Check with name X becomes bool X() and void
// SetX(bool).
#define VARNOKE_OPTION_DEFINE(kind, name) VARNOKE_OPTION_DEFINE_##kind(name)
VARNOKE_SETUP_OPTIONS(VARNOKE_OPTION_DEFINE)
VARNOKE_QSL_OPTIONS(VARNOKE_OPTION_DEFINE)
#undef VARNOKE_OPTION_DEFINE_Check
#undef VARNOKE_OPTION_DEFINE_CheckArray
#undef VARNOKE_OPTION_DEFINE_Text
#undef VARNOKE_OPTION_DEFINE_TextArray
#undef VARNOKE_OPTION_DEFINE_Choice
#define VARNOKE_OPTION_DEFINE_Check(name) \
    bool name() { return store().check(Key::name, 0); } \
    void Set##name(bool value) { store().setCheck(Key::name, 0, value); written(); }
#define VARNOKE_OPTION_DEFINE_CheckArray(name) \
    bool name(int index) { return store().check(Key::name, index); } \
    void Set##name(int index, bool value) { store().setCheck(Key::name, index, value); written(); }
#define VARNOKE_OPTION_DEFINE_Text(name) \
    QString name() { return store().text(Key::name, 0); } \
    void Set##name(const QString& value) { store().setText(Key::name, 0, value); written(); }
#define VARNOKE_OPTION_DEFINE_TextArray(name) \
    QString name(int index) { return store().text(Key::name, index); } \
    void Set##name(int index, const QString& value) { store().setText(Key::name, index, value); written(); }
#define VARNOKE_OPTION_DEFINE_Choice(name) \
    int name() { return store().choice(Key::name); } \
    void Set##name(int index) { store().setChoice(Key::name, index); written(); }
VARNOKE_USER_ITEM_OPTIONS(VARNOKE_OPTION_DEFINE)
#undef VARNOKE_OPTION_DEFINE

} // namespace Options

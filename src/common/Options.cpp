#include "common/Options.h"

#include <QHash>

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

quint64 slot(Key key, int index) { return (quint64(quint32(key)) << 32) | quint32(index); }

Store* installedStore = nullptr;

} // namespace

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

void SetCheckValue(Key key, int value) { store().setCheckValue(key, value); }

Store& store() {
    static Store neutral;
    return installedStore ? *installedStore : neutral;
}

void installStore(Store* s) { installedStore = s; }

void resetNeutralStore() { neutralValues() = NeutralValues(); }

#define VARNOKE_OPTION_DEFINE_Check(name) \
    bool name() { return store().check(Key::name, 0); } \
    void Set##name(bool value) { store().setCheck(Key::name, 0, value); }
#define VARNOKE_OPTION_DEFINE_CheckArray(name) \
    bool name(int index) { return store().check(Key::name, index); } \
    void Set##name(int index, bool value) { store().setCheck(Key::name, index, value); }
#define VARNOKE_OPTION_DEFINE_Text(name) \
    QString name() { return store().text(Key::name, 0); } \
    void Set##name(const QString& value) { store().setText(Key::name, 0, value); }
#define VARNOKE_OPTION_DEFINE_Combo(name) VARNOKE_OPTION_DEFINE_Text(name)
#define VARNOKE_OPTION_DEFINE_TextArray(name) \
    QString name(int index) { return store().text(Key::name, index); } \
    void Set##name(int index, const QString& value) { store().setText(Key::name, index, value); }
#define VARNOKE_OPTION_DEFINE_ComboArray(name) VARNOKE_OPTION_DEFINE_TextArray(name)
#define VARNOKE_OPTION_DEFINE_Choice(name) \
    int name() { return store().choice(Key::name); } \
    void Set##name(int index) { store().setChoice(Key::name, index); }
#define VARNOKE_OPTION_DEFINE(kind, name) VARNOKE_OPTION_DEFINE_##kind(name)
VARNOKE_SETUP_OPTIONS(VARNOKE_OPTION_DEFINE)
VARNOKE_QSL_OPTIONS(VARNOKE_OPTION_DEFINE)
VARNOKE_USER_ITEM_OPTIONS(VARNOKE_OPTION_DEFINE)
#undef VARNOKE_OPTION_DEFINE

} // namespace Options

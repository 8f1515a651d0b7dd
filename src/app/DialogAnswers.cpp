/*
 * Turns a text file into queued replies for the program's dialogs. InstallDialogAnswers fills an
 * AnswerFile and then installs it as the dialog provider; from there each box takes its reply
 * through ScriptedDialogs, and the overrides step in only when none is pending.
 */
#include "app/DialogAnswers.h"

#include "platform/ui/ScriptedDialogs.h"

#include <QFile>
#include <QTextStream>
#include <cstdio>
#include <memory>

namespace app {

namespace {

// Answers from the file; once they run out, boxes get their default answer.
class AnswerFile : public platform::ScriptedDialogs {
public:
    AnswerFile() : ScriptedDialogs([](const QString& message) {
        std::fprintf(stderr, "varnoke: unanswered dialog: %s\n", message.toLocal8Bit().constData());
    }) {}

protected:
    int doMsgBox(const QString& prompt, int style, const QString& title) override {
        if (pendingAnswers() == 0) {
            std::fprintf(stderr, "varnoke: message box without answer: %s\n", prompt.toLocal8Bit().constData());
            // The low three bits of style hold the button set, the higher ones such things as the
            // icon: a Yes/No question with style 36 gives 36 & 7 = 4, vbYesNo, and so answers No.
            const int buttons = style & 7;
            return buttons == platform::vbYesNo || buttons == platform::vbYesNoCancel ? platform::vbNo
                                                                                    : platform::vbOK;
        }
        return ScriptedDialogs::doMsgBox(prompt, style, title);
    }
    QString doInputBox(const QString& prompt, const QString& title, const QString& defaultText) override {
        if (pendingAnswers() == 0) {
            std::fprintf(stderr, "varnoke: input box without answer: %s\n", prompt.toLocal8Bit().constData());
            return QString();
        }
        return ScriptedDialogs::doInputBox(prompt, title, defaultText);
    }
};

} // namespace

bool InstallDialogAnswers(const QString& pathname) {
    QFile file(pathname);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return false;
    // Static, because the dialogs go on using this object after the function returns; a second
    // call discards the first queue.
    static std::unique_ptr<AnswerFile> answers;
    answers = std::make_unique<AnswerFile>();
    QTextStream in(&file);
    while (!in.atEnd()) {
        const QString line = in.readLine();
        // "msgbox 6" queues 6, and text that is no number queues 0. Lines starting with neither
        // word are skipped.
        if (line.startsWith(QLatin1String("msgbox ")))
            answers->answerMsgBox(line.mid(7).trimmed().toInt());
        else if (line.startsWith(QLatin1String("input")))
            answers->answerInput(line.mid(6));
    }
    platform::Dialogs::install(answers.get());
    return true;
}

} // namespace app

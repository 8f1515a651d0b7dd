/*
 * Puts the callbook module, its options and a fake HTTP service into one known state before each
 * test and clears them afterwards. SetUp points the three service addresses at the fake service,
 * so a request ends in answer(), which splits the query with params() and passes path and
 * parameters to handler. A test assigns handler before its first lookup; until then each request
 * gets a 404. Time-outs count in 50 ms ticks here, so the 5 set for each source is about a quarter
 * of a second.
 */
#pragma once

#include "common/ErrorLog.h"
#include "common/Options.h"
#include "common/Settings.h"
#include "interop/callbook/CallbookAccess.h"
#include "interop/callbook/CallbookWindow.h"
#include "platform/forms/DefaultInstance.h"
#include "platform/net/InetControl.h"
#include "support/DialogScript.h"
#include "support/FakeHttpService.h"

#include <QFile>
#include <QMap>
#include <QUrl>
#include <gtest/gtest.h>
#include <memory>

// A web callbook test: the callbook module from its start with short waits,
// options as plain values, scripted boxes, and one fake service whose
// address every web callbook uses.
class CallbookWebTest : public ::testing::Test {
protected:
    void SetUp() override {
        CallbookAccess::ResetCallbookAccessState();
        Options::installStore(nullptr);
        Options::resetNeutralStore();
        CallbookAccess::SetWaitTimings(10, 50);
        service = std::make_unique<FakeHttpService>([this](const FakeHttpService::Request& r) { return answer(r); });
        for (const char* key : {"QRZXMLBaseURL", "HamQTHBaseURL", "HamCallOnlineBaseURL"})
            Common::SaveSetting(QStringLiteral("Varnoke"), QStringLiteral("Services"), QLatin1String(key),
                                service->baseURL());
        Options::SetQRZUsername(QStringLiteral("K1XX"));
        Options::SetQRZPassword(QStringLiteral("pa ss&w=o;rd%+"));
        Options::SetQRZTimeout(QStringLiteral("5"));
        Options::SetHamQTHUsername(QStringLiteral("ok1xx"));
        Options::SetHamQTHPassword(QStringLiteral("hq&secret"));
        Options::SetHamQTHTimeout(QStringLiteral("5"));
        Options::SetHamCallOnlineUsername(QStringLiteral("hc user"));
        Options::SetHamCallOnlinePassword(QStringLiteral("hc=secret"));
        Options::SetHamCallOnlineTimeout(QStringLiteral("5"));
    }
    void TearDown() override {
        // The service goes first: its callback holds this fixture, so no request should be
        // answered while the rest is reset.
        service.reset();
        Common::SetDebug(false);
        CallbookAccess::ResetCallbookAccessState();
        Options::resetNeutralStore();
        platform::forms::destroyDefaultInstances();
    }

    // The request's parameters, decoded (";" or "&" between them).
    static QMap<QString, QString> params(const QByteArray& target) {
        QMap<QString, QString> values;
        const qsizetype q = target.indexOf('?');
        if (q < 0)
            return values;
        QByteArray query = target.mid(q + 1);
        // Splitting comes before decoding, so an escaped %26 or %3B stays inside its value, while
        // an unescaped one cuts the value short and fails the test.
        query.replace(';', '&');
        for (const QByteArray& pair : query.split('&')) {
            const qsizetype eq = pair.indexOf('=');
            values.insert(QString::fromUtf8(QByteArray::fromPercentEncoding(pair.left(eq))),
                          QString::fromUtf8(QByteArray::fromPercentEncoding(pair.mid(eq + 1))));
        }
        return values;
    }

    FakeHttpService::Reply answer(const FakeHttpService::Request& r) {
        const QMap<QString, QString> p = params(r.target);
        return handler ? handler(r.path, p) : FakeHttpService::Reply{404, "no handler"};
    }

    // Also empty when the log cannot be opened, so a check that text is absent needs another that
    // some text is present.
    QString errorLog() const {
        QFile file(Common::ErrorLogPathname());
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

    std::function<FakeHttpService::Reply(const QString& path, const QMap<QString, QString>& p)> handler;
    std::unique_ptr<FakeHttpService> service;
    testsupport::DialogScript dialogs;
};

#pragma once
// A stand-in for the textbook viewer: a server message window, a table of registered programs,
// answers to every request, and a few switches that let tests provoke the unhappy paths.
#include "host/QuorlinDemon.h"

#include <QHash>
#include <QObject>
#include <QSet>
#include <QString>
#include <functional>
#include <vector>

struct THostOptions
{
    QString Suffix;
    QString RegistryFile;
    QString FilesDirectory;
    QString SettingsFile;
    bool Silent = false;  // hold every request for ever, never answering
    int LateReplyMs = -1; // answer requests only this long after they were handled
    QStringList Entities; // "handle:lock:exe:title" entries known from the start
    bool Quiet = false;   // report only "ready", not every request
    // msgExecute starts programs only when set (tests that need it say so); otherwise every
    // such request is answered as failed.
    bool AllowExecute = false;
};

class THostStandIn : public QObject
{
    Q_OBJECT

public:
    explicit THostStandIn(const THostOptions &options);
    ~THostStandIn() override;

    // Creates the window and writes the registry value; false with a message on failure.
    bool Start(QString *error);
    // Runs one command line from standard input: "quit <title> <serverdown>",
    // "params <title> <line>|<line>...", "exit".
    void RunCommand(const QString &line);

    // Reports an event on standard output, one line each, for whoever drives the stand-in.
    void Report(const QString &line) const;

private:
    qint32 WindowProc(const TWindowMessage &message);
    // Handles one request; returns whether it has a reply, which is then in reply.
    bool Answer(qint32 msgId, quint32 sender, TDocentaMessageStream &request,
                TDocentaMessageStream &reply);
    void SendReply(quint32 target, const TTimeStamp &stamp, const QByteArray &payload);
    void Send(quint32 target, qint32 msgId, const QByteArray &payload);

    void Register(TDocentaMessageStream &request);
    void Unregister(TDocentaMessageStream &request);
    const TEntity *FindByHandle(quint32 handle) const;
    const TEntity *FindByTitle(const QString &title, quint32 asker) const;
    void ForgetDeadPrograms();
    void ForwardParams(quint32 sender, const QByteArray &payload);
    bool ReadHostFile(const QString &name, QByteArray *contents) const;
    QString Parameter(const QString &name) const;
    qint32 Execute(const QString &program, const QString &parameters);

    THostOptions options_;
    quint32 window_ = 0;
    QString className_;
    std::vector<TEntity> programs_;
    QHash<QString, QString> settings_;
    QSet<quint32> fixedHandles_; // entities from the command line, which have no window
};

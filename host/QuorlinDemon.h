#pragma once
// The connection to the textbook viewer (the host): the message stream and program record that
// travel between the two, and the client component that finds the host, registers with it, asks
// it for parameters and files, keeps a second instance from running and hands host messages to
// the program.
//
// On the wire all integers are 32-bit little-endian. Strings are a 32-bit byte count and that
// many bytes, no terminator; text is carried as UTF-8, which keeps every byte of a file path.
#include "platform/WindowMessages.h"

#include <QBuffer>
#include <QDateTime>
#include <QObject>
#include <QStringList>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

class TLingovox2000;
class TNamedLock;
class TkdbCustomDemon;
class TkdbDemonClient;

// The host client's errors.
class EDocenta : public std::runtime_error
{
public:
    explicit EDocenta(const std::string &message) : std::runtime_error(message) {}
    explicit EDocenta(const QString &message) : std::runtime_error(message.toStdString()) {}
};

// Reading past the end of a message stream.
class EReadError : public std::runtime_error
{
public:
    EReadError() : std::runtime_error("Stream read error") {}
};

// Message numbers.
enum : qint32 {
    msgQuit = 4096,
    msgReply = 4097,
    msgRegister = 4098,
    msgUnregister = 4099,
    msgFindEntity = 4100,
    msgParams = 4101,
    msgExecute = 4102,
    msgGetFile = 4103,
    msgHostFileName = 4104,
    msgStringRequest = 4105,
    msgGetParameter = 4106
};

// Kinds of a msgFindEntity request.
enum : quint8 { fekByHandle = 1, fekByTitle = 2 };

// When a message was sent: milliseconds since midnight and the day number (1 January of year 1
// is day 1). A reply carries the stamp of its request.
struct TTimeStamp
{
    qint32 Time = 0;
    qint32 Date = 0;
    bool operator==(const TTimeStamp &) const = default;

    static TTimeStamp FromDateTime(const QDateTime &local);
    static TTimeStamp Now();
};

class TDocentaMessageStream;

// One program known to the host.
class TEntity
{
public:
    explicit TEntity(TkdbCustomDemon *owner = nullptr) : Owner(owner) {}

    TkdbCustomDemon *Owner = nullptr;
    quint32 WindowHandle = 0;
    quint32 LockHandle = 0;

    // Reading a name that is empty first fetches both names from the host by window handle.
    QString ExeName();
    QString Title();
    void SetExeName(const QString &value) { exeName_ = value; }
    void SetTitle(const QString &value) { title_ = value; }
    // The names as held, without asking the host.
    QString StoredExeName() const { return exeName_; }
    QString StoredTitle() const { return title_; }

    // Whether WindowHandle names a live window.
    bool IsAlive() const;

    // Copies the four record fields (not the owner).
    void Assign(const TEntity &other);

    // The entity record: WindowHandle, LockHandle, ExeName, Title.
    void WriteTo(TDocentaMessageStream &stream) const;
    void ReadFrom(TDocentaMessageStream &stream);

private:
    void FetchNames();

    QString exeName_;
    QString title_;
};

// One message: a growable byte stream with its stamp, sender, owner and number.
class TDocentaMessageStream
{
public:
    explicit TDocentaMessageStream(TkdbCustomDemon *owner = nullptr);

    TTimeStamp TimeStamp;
    TEntity Sender;
    TkdbCustomDemon *Owner = nullptr;
    qint32 MsgId = 0;

    // The byte stream.
    qint64 Size() const { return data_.size(); }
    qint64 Position() const { return position_; }
    // Moves the position; beyond the end is allowed and grows the stream on the next write.
    void Seek(qint64 position);
    void SetSize(qint64 size);
    // Reads up to count bytes; returns how many were read.
    qint64 Read(void *buffer, qint64 count);
    // Reads exactly count bytes or raises EReadError, reading nothing.
    void ReadBuffer(void *buffer, qint64 count);
    void Write(const void *buffer, qint64 count);
    void Write(const QByteArray &bytes) { Write(bytes.constData(), bytes.size()); }
    const QByteArray &Bytes() const { return data_; }
    // Replaces the content by bytes; the position goes to 0.
    void LoadFrom(const QByteArray &bytes);
    // The bytes from the position to the end; the position moves to the end.
    QByteArray ReadRest();

    // Little-endian values; reads raise EReadError when too few bytes remain.
    quint8 ReadByte();
    qint32 ReadInt32();
    void WriteByte(quint8 value);
    void WriteInt32(qint32 value);

    // A string: the byte count, then the bytes. A count of 0 or less reads as the empty string
    // and nothing further; a count beyond the end raises EReadError and reads nothing.
    void WriteString(const QString &text);
    QString ReadString();
    void WriteRawString(const QByteArray &bytes);
    QByteArray ReadRawString();

    // Copies stamp, sender fields, number and content (position 0), not the owner.
    void CopyFrom(const TDocentaMessageStream &other);

    // Sends this stream to the entity through the owner; the reply, if any, lands in reply.
    void SendTo(const TEntity &target, TDocentaMessageStream *reply);

private:
    QByteArray data_;
    qint64 position_ = 0;
};

using TGotAMessageEvent = std::function<void(QObject *sender, TDocentaMessageStream &msg)>;
using TOnQuitMsgReceived = std::function<void(QObject *sender, bool serverDown, bool &allowQuit)>;
using TDemonNotifyEvent = std::function<void(QObject *sender)>;

// The client component's common part: its message window, the command line, the host lookup,
// the loading steps and the message dispatch.
class TkdbCustomDemon : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool AutoTranslate READ AutoTranslate WRITE SetAutoTranslate)
    Q_PROPERTY(bool AutoCreateItlFile READ AutoCreateItlFile WRITE SetAutoCreateItlFile)
    Q_PROPERTY(bool MultiStart READ MultiStart WRITE SetMultiStart)
    Q_PROPERTY(bool UseQuorlinServer READ UseQuorlinServer WRITE SetUseQuorlinServer)

public:
    static constexpr const char *RegistryKey = "\\Software\\Verdane\\quorlin\\demon";
    static constexpr const char *RegistryValue = "ViewerHandle";
    static constexpr const char *ServerClassPrefix = "ThisIsTheDocentaServerComponentWindowClass";
    static constexpr const char *ServerWindowPrefix = "ThisIsTheDocentaServerComponentWindow";
    static constexpr const char *ServerHandleSwitch = "/serverhandle=";

    ~TkdbCustomDemon() override;

    // Fields.
    TEntity Server;
    TGotAMessageEvent OnGotAMessage;
    TOnQuitMsgReceived OnQuitMsgReceived;
    TDemonNotifyEvent OnParamsChange;
    TEntity SelfEntity;
    bool ServerDown = false;

    const QStringList &Params() const { return params_; }
    // Replies received for sends still waiting for them, at most one each. A reply nobody
    // waits for (unsolicited, late, or a second one) is dropped when it arrives.
    const std::vector<std::unique_ptr<TDocentaMessageStream>> &PendingReplies() const
    {
        return pendingReplies_;
    }
    TLingovox2000 &Engine() { return *engine_; }

    // Published properties.
    bool AutoTranslate() const { return autoTranslate_; }
    void SetAutoTranslate(bool value) { autoTranslate_ = value; }
    bool AutoCreateItlFile() const;
    void SetAutoCreateItlFile(bool value);
    bool MultiStart() const { return multiStart_; }
    void SetMultiStart(bool value) { multiStart_ = value; }
    bool UseQuorlinServer() const { return useQuorlinServer_; }
    void SetUseQuorlinServer(bool value) { useQuorlinServer_ = value; }

    // The language file loaded without a host; empty (the default): the file beside the
    // program file, named after it.
    QString LanguageFile() const { return languageFile_; }
    void SetLanguageFile(const QString &file) { languageFile_ = file; }

    // The loading steps, run by the owner once its components are set up: connect to the host,
    // load the language file, translate the owner, apply the single-instance rule. Raises
    // EDocenta "Docenta server application is not running" when UseQuorlinServer is set and no
    // host was found; the program should report it and end without showing a window. A second
    // instance (MultiStart false) hands its parameters to the first and ends the process here.
    void Loaded();

    // Host suffix from the registry or, when that gives none, from "/serverhandle=" arguments.
    QString ReadServerSuffix() const;
    quint32 FindServerWindow() const;

    QString ParamStr(int index) const;
    int ParamCount() const { return int(params_.size()) - 1; }

    // Stamps the stream, sends it to the target and collects the reply paired with it by stamp.
    // Returns how the send went; anything but Handled has also been reported on standard
    // error, and the reply then stays as it was.
    WindowMessages::TSendResult SendMessageTo(const TEntity &target, TDocentaMessageStream &stream,
                                              TDocentaMessageStream *reply);

    // Largest msgParams text taken (a command line is far smaller); a longer one is refused.
    static constexpr qint64 MaxParamsSize = 1024 * 1024;

    // Handles one received copy-data block (raises EDocenta for a block shorter than 8 bytes).
    void ReceiveCopyData(quint32 sender, quint32 dataId, const QByteArray &block);

    virtual void ProcessMessage(std::unique_ptr<TDocentaMessageStream> &stream);
    virtual QString GetWindowClassName() const = 0;
    virtual QString GetWindowName() const = 0;
    virtual std::unique_ptr<TEntity> FindEntityByTitle(const QString &title) = 0;
    virtual std::unique_ptr<TEntity> FindEntityByHandle(quint32 handle) = 0;
    virtual qint32 ExecuteProgram(const QString &program, const QString &parameters, qint32 value,
                                  bool wait) = 0;
    virtual std::unique_ptr<QBuffer> GetFileStream(const QString &fileName) = 0;
    virtual QString GetHostFileName(const QString &fileName) = 0;
    virtual QString StringRequest(const QString &text) = 0;
    virtual QString GetParameter(const QString &name) = 0;

    // The program file path the component works with (argument 0 of its command line).
    QString ProgramFile() const { return arguments_.value(0); }

protected:
    // The command line is an input: the program passes its own, tests pass theirs. Argument 0
    // is the program file's full path.
    TkdbCustomDemon(QObject *owner, const QStringList &arguments);
    // Creates the message window; called by the concrete class's constructor, because it needs
    // the class name, which only the concrete class knows.
    void CreateMessageWindow();

    void ConnectToServer();
    void RegisterWithServer();
    void UnregisterFromServer();
    void LoadTranslation();
    // Takes the single-instance lock, or hands the parameters to the instance holding it and
    // ends the process. When that instance cannot be reached (it has no message window, or it
    // is ending), this start runs on as the first instance.
    void CheckSingleInstance();
    // Ends the process at once, before any window is shown (a second instance).
    virtual void EndProcessNow();

    // The handle of this program's message window, 0 after it is gone.
    quint32 WindowHandle() const { return windowHandle_; }
    qint32 WindowProc(const TWindowMessage &message);
    // Builds the text of a msgParams message: every line ended by CR LF.
    static QByteArray ParamsText(const QStringList &lines);

    bool DestroyingOrQuitting() const { return quitting_; }

private:
    void ReadCommandLine();
    void DestroyMessageWindow();
    // The instance holding the lock: found through the host when there is one, else by the
    // window handle its holder noted in the lock. Returns whether it took the parameters (or
    // they were too long to hand over, which ends this start all the same).
    bool HandParametersToFirstInstance(const TNamedLock &lock);
    std::unique_ptr<TDocentaMessageStream> TakeReply(const TTimeStamp &stamp);
    void HandleQuit(TDocentaMessageStream &stream);
    void KeepReplyIfAwaited(std::unique_ptr<TDocentaMessageStream> &stream);
    TTimeStamp NextStamp();

    QStringList arguments_;
    QStringList params_;
    QString languageFile_;
    QString className_;
    std::vector<std::unique_ptr<TDocentaMessageStream>> pendingReplies_;
    // Stamps of this client's sends that are waiting, innermost last.
    std::vector<TTimeStamp> awaitedStamps_;
    std::unique_ptr<TLingovox2000> engine_;
    std::unique_ptr<TNamedLock> lock_;
    bool autoTranslate_ = true;
    bool multiStart_ = false;
    bool useQuorlinServer_ = true;
    bool classRegistered_ = false;
    bool quitting_ = false;
    quint32 windowHandle_ = 0;
    int sendDepth_ = 0;
    TTimeStamp lastStamp_;
};

// The client placed on a program's main window.
class TkdbDemonClient : public TkdbCustomDemon
{
    Q_OBJECT

public:
    static constexpr const char *WindowClassName = "ThisIsTheDocentaClientComponentWindowClass";
    // Exit code reported by ExecuteProgram(..., wait = true) when the started process is not a
    // child of this program: it was waited for, but its exit code cannot be read.
    static constexpr qint32 ExitCodeUnknown = -1;

    // Whether the client gets a message window. Without one it can neither reach a host nor
    // be reached, and needs no message directory: for a run that only makes a picture.
    enum class TMessageWindow { Create, None };

    // With the program's own command line.
    explicit TkdbDemonClient(QObject *owner, TMessageWindow window = TMessageWindow::Create);
    TkdbDemonClient(QObject *owner, const QStringList &arguments,
                    TMessageWindow window = TMessageWindow::Create);
    ~TkdbDemonClient() override;

    QString GetWindowClassName() const override;
    QString GetWindowName() const override;
    std::unique_ptr<TEntity> FindEntityByTitle(const QString &title) override;
    std::unique_ptr<TEntity> FindEntityByHandle(quint32 handle) override;
    qint32 ExecuteProgram(const QString &program, const QString &parameters, qint32 value,
                          bool wait) override;
    std::unique_ptr<QBuffer> GetFileStream(const QString &fileName) override;
    QString GetHostFileName(const QString &fileName) override;
    QString StringRequest(const QString &text) override;
    QString GetParameter(const QString &name) override;

private:
    // Sends a request to the host and returns the reply, read from its start.
    std::unique_ptr<TDocentaMessageStream>
    Request(qint32 msgId, const std::function<void(TDocentaMessageStream &)> &fill);
    std::unique_ptr<TEntity> FindEntity(const std::function<void(TDocentaMessageStream &)> &fill);
};

// Waits without time limit for the process to end. Returns its exit code when it is a child of
// this program, TkdbDemonClient::ExitCodeUnknown otherwise; false when it cannot be waited for.
bool WaitForProcessEnd(qint64 pid, qint32 *exitCode);

// The client's life: construction, command line, host lookup, loading steps, single-instance
// rule and destruction.
#include "host/QuorlinDemon.h"
#include "platform/AsciiText.h"
#include "platform/NamedLock.h"
#include "platform/ProgramFile.h"
#include "platform/Registry.h"
#include "translate/Lingovox2000.h"

#include <QCoreApplication>
#include <QFile>
#include <QGuiApplication>
#include <cstdio>
#include <cstdlib>

namespace {

QStringList ProgramArguments()
{
    QStringList arguments = QCoreApplication::arguments();
    if (arguments.isEmpty())
        arguments << QString();
    arguments[0] = ProgramFilePath();
    return arguments;
}

QString ApplicationTitle()
{
    return QGuiApplication::applicationDisplayName();
}

} // namespace

TkdbCustomDemon::TkdbCustomDemon(QObject *owner, const QStringList &arguments)
    : QObject(owner), Server(this), SelfEntity(this), arguments_(arguments),
      engine_(std::make_unique<TLingovox2000>(QString()))
{
    if (arguments_.isEmpty())
        arguments_ << QString();
    Server.WindowHandle = FindServerWindow();
    OnGotAMessage = nullptr;
    OnParamsChange = nullptr;
    ReadCommandLine();
}

void TkdbCustomDemon::CreateMessageWindow()
{
    QString error;
    className_ = GetWindowClassName();
    if (!WindowMessages::RegisterWindowClass(className_, &error))
        throw EDocenta(error.isEmpty() ? QStringLiteral("(GetLastErrorString failed)") : error);
    classRegistered_ = true;
    windowHandle_ = WindowMessages::CreateMessageWindow(
        className_, GetWindowName(),
        [this](const TWindowMessage &message) { return WindowProc(message); }, &error);
    if (windowHandle_ == 0) {
        WindowMessages::UnregisterWindowClass(className_);
        classRegistered_ = false;
        throw EDocenta(std::string("Could not create window handle"));
    }
    SelfEntity.WindowHandle = windowHandle_;
    SelfEntity.SetTitle(ApplicationTitle());
    SelfEntity.SetExeName(ProgramFile());
}

TkdbCustomDemon::~TkdbCustomDemon()
{
    pendingReplies_.clear();
    DestroyMessageWindow();
    if (SelfEntity.LockHandle != 0) {
        lock_.reset();
        SelfEntity.LockHandle = 0;
    }
    // The engine writes the language file here when it collects missing keys.
    engine_.reset();
    QCoreApplication::quit();
}

void TkdbCustomDemon::DestroyMessageWindow()
{
    if (windowHandle_ != 0) {
        WindowMessages::DestroyMessageWindow(windowHandle_);
        windowHandle_ = 0;
    }
    if (classRegistered_) {
        WindowMessages::UnregisterWindowClass(className_);
        classRegistered_ = false;
    }
}

bool TkdbCustomDemon::AutoCreateItlFile() const
{
    return engine_->AutoCreate();
}

void TkdbCustomDemon::SetAutoCreateItlFile(bool value)
{
    engine_->SetAutoCreate(value);
}

// --- command line and host lookup -------------------------------------------------------------

void TkdbCustomDemon::ReadCommandLine()
{
    params_.clear();
    for (const QString &argument : arguments_)
        if (!argument.startsWith(QLatin1String(ServerHandleSwitch), Qt::CaseSensitive))
            params_ << argument;
    if (params_.isEmpty())
        params_ << arguments_.value(0);
}

QString TkdbCustomDemon::ParamStr(int index) const
{
    if (index == 0)
        return ProgramFile();
    if (index < 1 || index > ParamCount())
        throw EDocenta(QStringLiteral("Illegal \"ParamStr\" parameter: %1").arg(index));
    return params_[index];
}

QString TkdbCustomDemon::ReadServerSuffix() const
{
    QString suffix;
    TRegistry registry;
    if (registry.OpenKeyReadOnly(QLatin1String(RegistryKey)))
        suffix = registry.ReadString(QLatin1String(RegistryValue));
    if (!suffix.isEmpty() && suffix != QLatin1String("00000000"))
        return suffix;
    const QLatin1String switchText(ServerHandleSwitch);
    for (qsizetype i = 1; i < arguments_.size(); ++i) {
        const QString argument = AsciiLower(arguments_[i]);
        if (argument.startsWith(switchText))
            suffix = argument.mid(switchText.size());
    }
    return suffix;
}

quint32 TkdbCustomDemon::FindServerWindow() const
{
    const QString suffix = ReadServerSuffix();
    return WindowMessages::FindMessageWindow(QLatin1String(ServerClassPrefix) + suffix,
                                             QLatin1String(ServerWindowPrefix) + suffix);
}

// --- loading ----------------------------------------------------------------------------------

void TkdbCustomDemon::Loaded()
{
    ConnectToServer();
    LoadTranslation();
    CheckSingleInstance();
}

void TkdbCustomDemon::ConnectToServer()
{
    if (!useQuorlinServer_)
        return;
    if (Server.WindowHandle == 0)
        throw EDocenta(std::string("Docenta server application is not running"));
    RegisterWithServer();
}

void TkdbCustomDemon::RegisterWithServer()
{
    TDocentaMessageStream message(this);
    message.MsgId = msgRegister;
    SelfEntity.WriteTo(message);
    SendMessageTo(Server, message, nullptr);
}

void TkdbCustomDemon::UnregisterFromServer()
{
    TDocentaMessageStream message(this);
    message.MsgId = msgUnregister;
    SelfEntity.WriteTo(message);
    SendMessageTo(Server, message, nullptr);
}

void TkdbCustomDemon::LoadTranslation()
{
    std::unique_ptr<QIODevice> stream;
    if (useQuorlinServer_) {
        try {
            const QString name =
                ReplaceProgramExtension(GetHostFileName(ProgramFile()), QStringLiteral("itl"));
            stream = GetFileStream(name);
        } catch (const EReadError &) {
            // The host did not answer: the program runs with its keys, as without a file.
        }
    } else {
        // Only a regular file of bounded size is read; the engine keeps why it refused one.
        engine_->LoadLanguageFile(
            languageFile_.isEmpty() ? ReplaceProgramExtension(ProgramFile(), QStringLiteral("itl"))
                                    : languageFile_);
    }
    if (stream)
        engine_->LoadDictionary(*stream);
    if (autoTranslate_ && parent())
        engine_->TranslateComponent(parent());
}

void TkdbCustomDemon::CheckSingleInstance()
{
    if (multiStart_)
        return;
    QString lockName = QStringLiteral("DC_") + FileNameOf(ProgramFile());
    lockName.replace(QLatin1Char('\\'), QLatin1Char('_'));
    auto lock = std::make_unique<TNamedLock>(lockName);
    switch (lock->TryAcquire()) {
    case TNamedLock::TResult::Acquired:
        lock_ = std::move(lock);
        SelfEntity.LockHandle = lock_->Handle();
        // Later starts reach this instance through the window noted here.
        if (windowHandle_ != 0)
            lock_->SetNote(QByteArray::number(windowHandle_, 16));
        return;
    case TNamedLock::TResult::Failed:
        // Without a usable lock directory the rule cannot be applied; the program still runs.
        qWarning("Single-instance lock %s: %s", qPrintable(lockName),
                 qPrintable(lock->ErrorString()));
        return;
    case TNamedLock::TResult::HeldElsewhere:
        break;
    }
    if (HandParametersToFirstInstance(*lock))
        EndProcessNow();
    else
        std::fprintf(stderr, "The program that holds the single-instance lock cannot be reached; "
                             "this start runs as the first\n");
}

bool TkdbCustomDemon::HandParametersToFirstInstance(const TNamedLock &lock)
{
    std::unique_ptr<TEntity> first;
    if (useQuorlinServer_ && Server.WindowHandle != 0)
        first = FindEntityByTitle(SelfEntity.StoredTitle());
    // The host knows this start too (it has just registered): that is not the first one.
    if (!first || first->WindowHandle == 0 || first->WindowHandle == windowHandle_) {
        bool noted = false;
        const quint32 handle = lock.Note().toUInt(&noted, 16);
        if (!noted || handle == 0 || handle == windowHandle_ || !WindowMessages::IsWindow(handle))
            return false;
        first = std::make_unique<TEntity>(this);
        first->WindowHandle = handle;
    }
    const QByteArray text = ParamsText(params_);
    if (text.size() > MaxParamsSize) {
        std::fprintf(stderr, "The parameters are too long to hand to the running program\n");
        return true;
    }
    TDocentaMessageStream message(this);
    message.MsgId = msgParams;
    message.Write(text);
    return SendMessageTo(*first, message, nullptr) == WindowMessages::TSendResult::Handled;
}

void TkdbCustomDemon::EndProcessNow()
{
    // Leave no window files behind for others to trip over; the lock dies with the process.
    DestroyMessageWindow();
    std::fflush(stdout);
    std::fflush(stderr);
    std::_Exit(0);
}

QByteArray TkdbCustomDemon::ParamsText(const QStringList &lines)
{
    QByteArray text;
    for (const QString &line : lines)
        text += line.toUtf8() + "\r\n";
    return text;
}

// --- the concrete client ----------------------------------------------------------------------

TkdbDemonClient::TkdbDemonClient(QObject *owner, TMessageWindow window)
    : TkdbDemonClient(owner, ProgramArguments(), window)
{
}

TkdbDemonClient::TkdbDemonClient(QObject *owner, const QStringList &arguments,
                                 TMessageWindow window)
    : TkdbCustomDemon(owner, arguments)
{
    if (window == TMessageWindow::Create)
        CreateMessageWindow();
}

TkdbDemonClient::~TkdbDemonClient()
{
    // Without a host (none found, or working without one) there is nobody to tell.
    if (!ServerDown && Server.WindowHandle != 0)
        UnregisterFromServer();
}

QString TkdbDemonClient::GetWindowClassName() const
{
    return QLatin1String(WindowClassName);
}

QString TkdbDemonClient::GetWindowName() const
{
    return QString();
}

// Sending and receiving: the window procedure, message dispatch, reply pairing and the
// requests of the client.
#include "host/QuorlinDemon.h"
#include "platform/ProgramFile.h"

#include <QDir>
#include <algorithm>

namespace {

constexpr int StampSize = 8;
constexpr qint32 MillisecondsPerDay = 24 * 60 * 60 * 1000;

bool StampBefore(const TTimeStamp &a, const TTimeStamp &b)
{
    return a.Date < b.Date || (a.Date == b.Date && a.Time < b.Time);
}

QByteArray EncodeStamp(const TTimeStamp &stamp)
{
    TDocentaMessageStream bytes;
    bytes.WriteInt32(stamp.Time);
    bytes.WriteInt32(stamp.Date);
    return bytes.Bytes();
}

QStringList LinesOf(const QByteArray &text)
{
    QStringList lines = QString::fromUtf8(text).split(QLatin1Char('\n'));
    for (QString &line : lines)
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
    // The text ends with a line break, which starts no further line.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

const char *SendResultText(WindowMessages::TSendResult result)
{
    switch (result) {
    case WindowMessages::TSendResult::Handled:
        return "handled";
    case WindowMessages::TSendResult::NoWindow:
        return "no such window";
    case WindowMessages::TSendResult::Refused:
        return "refused";
    case WindowMessages::TSendResult::TimedOut:
        return "no answer in time";
    }
    return "unknown";
}

} // namespace

// Stamps have a resolution of one millisecond, so two requests sent within the same
// millisecond would share a stamp and a late reply to the first could be taken for the second's.
// Each stamp of this client is therefore made later than the one before it.
TTimeStamp TkdbCustomDemon::NextStamp()
{
    TTimeStamp stamp = TTimeStamp::Now();
    if (!StampBefore(lastStamp_, stamp)) {
        stamp = lastStamp_;
        if (++stamp.Time >= MillisecondsPerDay) {
            stamp.Time = 0;
            ++stamp.Date;
        }
    }
    lastStamp_ = stamp;
    return stamp;
}

WindowMessages::TSendResult TkdbCustomDemon::SendMessageTo(const TEntity &target,
                                                           TDocentaMessageStream &stream,
                                                           TDocentaMessageStream *reply)
{
    using WindowMessages::TSendResult;
    stream.TimeStamp = NextStamp();
    stream.Owner = this;
    if (reply)
        reply->Owner = this;
    TSendResult result = TSendResult::NoWindow;
    if (WindowMessages::IsWindow(windowHandle_)) {
        const QByteArray block = EncodeStamp(stream.TimeStamp) + stream.Bytes();
        const TTimeStamp stamp = stream.TimeStamp;
        awaitedStamps_.push_back(stamp);
        ++sendDepth_;
        result = WindowMessages::SendCopyData(windowHandle_, target.WindowHandle,
                                              quint32(stream.MsgId), block);
        --sendDepth_;
        std::erase(awaitedStamps_, stamp);
        if (std::unique_ptr<TDocentaMessageStream> found = TakeReply(stamp)) {
            if (reply)
                reply->CopyFrom(*found);
        }
    }
    if (result != TSendResult::Handled)
        qWarning("Message %d to window %08x was not delivered: %s", stream.MsgId,
                 target.WindowHandle, SendResultText(result));
    return result;
}

std::unique_ptr<TDocentaMessageStream> TkdbCustomDemon::TakeReply(const TTimeStamp &stamp)
{
    for (auto it = pendingReplies_.begin(); it != pendingReplies_.end(); ++it) {
        if ((*it)->TimeStamp == stamp) {
            std::unique_ptr<TDocentaMessageStream> found = std::move(*it);
            pendingReplies_.erase(it);
            return found;
        }
    }
    return nullptr;
}

qint32 TkdbCustomDemon::WindowProc(const TWindowMessage &message)
{
    if (message.Msg != WM_COPYDATA)
        return 0;
    ReceiveCopyData(message.Sender, message.DataId, message.Data);
    return 1;
}

void TkdbCustomDemon::ReceiveCopyData(quint32 sender, quint32 dataId, const QByteArray &block)
{
    if (block.size() < StampSize)
        throw EDocenta(std::string("Received message block is shorter than 8 bytes"));
    auto stream = std::make_unique<TDocentaMessageStream>(this);
    stream->MsgId = static_cast<qint32>(dataId);
    stream->LoadFrom(block.left(StampSize));
    stream->TimeStamp.Time = stream->ReadInt32();
    stream->TimeStamp.Date = stream->ReadInt32();
    stream->LoadFrom(block.mid(StampSize));
    stream->Sender.WindowHandle = sender;
    // Nothing of this object may be touched after this call: a quit message destroys it.
    ProcessMessage(stream);
}

void TkdbCustomDemon::ProcessMessage(std::unique_ptr<TDocentaMessageStream> &stream)
{
    switch (stream->MsgId) {
    case msgQuit:
        HandleQuit(*stream);
        return;
    case msgReply:
        KeepReplyIfAwaited(stream);
        return;
    case msgParams:
        if (stream->Size() > MaxParamsSize) {
            qWarning("Parameters of %lld bytes refused (at most %lld are taken)", stream->Size(),
                     MaxParamsSize);
            return;
        }
        params_ = LinesOf(stream->Bytes());
        if (OnParamsChange)
            OnParamsChange(this);
        return;
    default:
        if (OnGotAMessage)
            OnGotAMessage(this, *stream);
        return;
    }
}

void TkdbCustomDemon::KeepReplyIfAwaited(std::unique_ptr<TDocentaMessageStream> &stream)
{
    const TTimeStamp stamp = stream->TimeStamp;
    const bool awaited =
        std::find(awaitedStamps_.begin(), awaitedStamps_.end(), stamp) != awaitedStamps_.end();
    const bool held = std::any_of(pendingReplies_.begin(), pendingReplies_.end(),
                                  [&](const auto &reply) { return reply->TimeStamp == stamp; });
    // Only the first reply to a waiting send is kept, so the list never outgrows the sends
    // waiting on the stack.
    if (awaited && !held)
        pendingReplies_.push_back(std::move(stream));
}

void TkdbCustomDemon::HandleQuit(TDocentaMessageStream &stream)
{
    ServerDown = stream.ReadByte() != 0;
    bool allowQuit = true;
    if (OnQuitMsgReceived)
        OnQuitMsgReceived(this, ServerDown, allowQuit);
    if (!allowQuit)
        return;
    // A send of ours further up the stack would return into a destroyed object; let it unwind
    // first and go when control is back in the event loop.
    if (sendDepth_ > 0)
        deleteLater();
    else
        delete this;
}

// --- requests ---------------------------------------------------------------------------------

std::unique_ptr<TDocentaMessageStream>
TkdbDemonClient::Request(qint32 msgId, const std::function<void(TDocentaMessageStream &)> &fill)
{
    TDocentaMessageStream request(this);
    request.MsgId = msgId;
    fill(request);
    auto reply = std::make_unique<TDocentaMessageStream>(this);
    SendMessageTo(Server, request, reply.get());
    reply->Seek(0);
    return reply;
}

std::unique_ptr<TEntity>
TkdbDemonClient::FindEntity(const std::function<void(TDocentaMessageStream &)> &fill)
{
    std::unique_ptr<TDocentaMessageStream> reply = Request(msgFindEntity, fill);
    if (reply->Size() == 0)
        return nullptr;
    auto entity = std::make_unique<TEntity>(this);
    entity->ReadFrom(*reply);
    return entity;
}

std::unique_ptr<TEntity> TkdbDemonClient::FindEntityByTitle(const QString &title)
{
    return FindEntity([&](TDocentaMessageStream &request) {
        request.WriteByte(fekByTitle);
        request.WriteString(title);
    });
}

std::unique_ptr<TEntity> TkdbDemonClient::FindEntityByHandle(quint32 handle)
{
    return FindEntity([&](TDocentaMessageStream &request) {
        request.WriteByte(fekByHandle);
        request.WriteInt32(static_cast<qint32>(handle));
    });
}

qint32 TkdbDemonClient::ExecuteProgram(const QString &program, const QString &parameters,
                                       qint32 value, bool wait)
{
    std::unique_ptr<TDocentaMessageStream> reply =
        Request(msgExecute, [&](TDocentaMessageStream &request) {
            request.WriteString(program);
            request.WriteString(parameters);
            request.WriteByte(wait ? 1 : 0);
            request.WriteInt32(value);
        });
    const qint32 pid = reply->ReadInt32();
    const EDocenta failure(QStringLiteral("Could not execute \"%1.\"").arg(program));
    if (pid == 0)
        throw failure;
    if (!wait)
        return pid;
    qint32 exitCode = ExitCodeUnknown;
    if (!WaitForProcessEnd(pid, &exitCode))
        throw failure;
    return exitCode;
}

std::unique_ptr<QBuffer> TkdbDemonClient::GetFileStream(const QString &fileName)
{
    std::unique_ptr<TDocentaMessageStream> reply =
        Request(msgGetFile, [&](TDocentaMessageStream &request) { request.WriteString(fileName); });
    if (reply->ReadByte() == 0)
        return nullptr;
    auto file = std::make_unique<QBuffer>();
    file->setData(reply->ReadRest());
    file->open(QIODevice::ReadOnly);
    return file;
}

QString TkdbDemonClient::GetHostFileName(const QString &fileName)
{
    return Request(msgHostFileName,
                   [&](TDocentaMessageStream &request) { request.WriteString(fileName); })
        ->ReadString();
}

QString TkdbDemonClient::StringRequest(const QString &text)
{
    return Request(msgStringRequest,
                   [&](TDocentaMessageStream &request) { request.WriteString(text); })
        ->ReadString();
}

QString TkdbDemonClient::GetParameter(const QString &name)
{
    if (UseQuorlinServer())
        return Request(msgGetParameter,
                       [&](TDocentaMessageStream &request) { request.WriteString(name); })
            ->ReadString();
    if (name != QLatin1String("QuorlinWorkArea") && name != QLatin1String("QuorlinHomeDir"))
        return QString();
    QString directory = DirectoryOf(ParamStr(0));
    if (directory.isEmpty())
        directory = QDir::currentPath();
    if (!directory.endsWith(QLatin1Char('/')) && !directory.endsWith(QLatin1Char('\\')))
        directory += QLatin1Char('/');
    return directory;
}

#pragma once
// Small components with published properties of every kind the translation walk tells apart,
// standing in for the chart and other controls.
#include <QObject>
#include <QString>
#include <QStringList>

namespace standin {

// An object with a caption of its own.
class TCaptioned : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString Caption READ Caption WRITE SetCaption)
public:
    QString Caption() const { return caption_; }
    void SetCaption(const QString &value) { caption_ = value; }
    using QObject::QObject;

private:
    QString caption_;
};

// The chart's per-layer scale settings carry the scale caption, and are marked for the walk.
class TScaleProps : public TCaptioned
{
    Q_OBJECT
    Q_CLASSINFO("TranslatedInside", "true")
public:
    using TCaptioned::TCaptioned;
};

class TScalePropsHoriz : public TScaleProps
{
    Q_OBJECT
public:
    using TScaleProps::TScaleProps;
};

// A nested object of another kind (like a font): never searched.
class TFontLike : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString FaceName READ FaceName WRITE SetFaceName)
public:
    QString FaceName() const { return faceName_; }
    void SetFaceName(const QString &value) { faceName_ = value; }
    using QObject::QObject;

private:
    QString faceName_;
};

// An item of a collection.
class TColumn : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString Title READ Title WRITE SetTitle)
public:
    QString Title() const { return title_; }
    void SetTitle(const QString &value) { title_ = value; }
    using QObject::QObject;

private:
    QString title_;
};

class TComponent : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString Caption READ Caption WRITE SetCaption)
    Q_PROPERTY(QString Hint READ Hint WRITE SetHint)
    Q_PROPERTY(QString Fixed READ Fixed)
    Q_PROPERTY(QStringList Lines READ Lines WRITE SetLines)
    Q_PROPERTY(int Number READ Number WRITE SetNumber)
    Q_PROPERTY(standin::TFontLike *Font READ Font)
    Q_PROPERTY(standin::TScalePropsHoriz *Scale1X READ Scale1X)
    Q_PROPERTY(standin::TScalePropsHoriz *Scale2X READ Scale2X)
    Q_PROPERTY(QObjectList Columns READ Columns)
public:
    explicit TComponent(QObject *owner = nullptr)
        : QObject(owner), font_(new TFontLike(this)), scale1X_(new TScalePropsHoriz(this))
    {
    }

    QString Caption() const { return caption_; }
    void SetCaption(const QString &value) { caption_ = value; }
    QString Hint() const { return hint_; }
    void SetHint(const QString &value) { hint_ = value; }
    // Read-only: the walk cannot write it.
    QString Fixed() const { return fixed_; }
    void SetFixedForTest(const QString &value) { fixed_ = value; }
    QStringList Lines() const { return lines_; }
    void SetLines(const QStringList &lines) { lines_ = lines; }
    int Number() const { return number_; }
    void SetNumber(int value) { number_ = value; }
    TFontLike *Font() const { return font_; }
    TScalePropsHoriz *Scale1X() const { return scale1X_; }
    // An empty reference.
    TScalePropsHoriz *Scale2X() const { return nullptr; }
    QObjectList Columns() const { return columns_; }
    TColumn *AddColumn(const QString &title)
    {
        auto *column = new TColumn(this);
        column->SetTitle(title);
        columns_.append(column);
        return column;
    }

private:
    QString caption_;
    QString hint_;
    QString fixed_;
    QStringList lines_;
    int number_ = 0;
    TFontLike *font_;
    TScalePropsHoriz *scale1X_;
    QObjectList columns_;
};

} // namespace standin

namespace unmarked {

// A class of the scale settings' name without the TranslatedInside mark: the walk goes by the
// mark, so this one is searched no more than a font.
class TScaleProps : public standin::TCaptioned
{
    Q_OBJECT
public:
    using standin::TCaptioned::TCaptioned;
};

// A component publishing such an object.
class THolder : public QObject
{
    Q_OBJECT
    Q_PROPERTY(unmarked::TScaleProps *Settings READ Settings)
public:
    explicit THolder(QObject *owner = nullptr) : QObject(owner), settings_(new TScaleProps(this)) {}
    TScaleProps *Settings() const { return settings_; }

private:
    TScaleProps *settings_;
};

} // namespace unmarked

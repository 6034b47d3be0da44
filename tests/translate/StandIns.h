#pragma once
// Small components with published properties of every kind the translation walk tells apart,
// standing in for the chart and other controls.
#include <QObject>
#include <QString>
#include <QStringList>

namespace standin {

// The chart's per-layer scale settings carry the scale caption.
class TScaleProps : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString Caption READ Caption WRITE SetCaption)
public:
    QString Caption() const { return FCaption; }
    void SetCaption(const QString &value) { FCaption = value; }
    using QObject::QObject;

private:
    QString FCaption;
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
    QString FaceName() const { return FFaceName; }
    void SetFaceName(const QString &value) { FFaceName = value; }
    using QObject::QObject;

private:
    QString FFaceName;
};

// An item of a collection.
class TColumn : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString Title READ Title WRITE SetTitle)
public:
    QString Title() const { return FTitle; }
    void SetTitle(const QString &value) { FTitle = value; }
    using QObject::QObject;

private:
    QString FTitle;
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
        : QObject(owner), FFont(new TFontLike(this)), FScale1X(new TScalePropsHoriz(this))
    {
    }

    QString Caption() const { return FCaption; }
    void SetCaption(const QString &value) { FCaption = value; }
    QString Hint() const { return FHint; }
    void SetHint(const QString &value) { FHint = value; }
    // Read-only: the walk cannot write it.
    QString Fixed() const { return FFixed; }
    void SetFixedForTest(const QString &value) { FFixed = value; }
    QStringList Lines() const { return FLines; }
    void SetLines(const QStringList &lines) { FLines = lines; }
    int Number() const { return FNumber; }
    void SetNumber(int value) { FNumber = value; }
    TFontLike *Font() const { return FFont; }
    TScalePropsHoriz *Scale1X() const { return FScale1X; }
    // An empty reference.
    TScalePropsHoriz *Scale2X() const { return nullptr; }
    QObjectList Columns() const { return FColumns; }
    TColumn *AddColumn(const QString &title)
    {
        auto *column = new TColumn(this);
        column->SetTitle(title);
        FColumns.append(column);
        return column;
    }

private:
    QString FCaption;
    QString FHint;
    QString FFixed;
    QStringList FLines;
    int FNumber = 0;
    TFontLike *FFont;
    TScalePropsHoriz *FScale1X;
    QObjectList FColumns;
};

} // namespace standin

#pragma once
// What the program tells screen readers, as Qt hands it on: while an AccessibilityEvents lives,
// Qt's accessibility is switched on and every event it would pass to a screen reader is recorded.
//
// Qt passes events on only while its platform's accessibility is active, which a screen reader
// switches on; the offscreen platform of the tests has none listening. Qt's own tests switch it
// on through the platform integration, whose headers are not installed here, so the two calls
// they use are declared below as the Qt library exports them. The platforms used by tests
// (offscreen, minimal) keep the integration's own accessibility object, which this reaches.
#include <QAccessible>
#include <QObject>
#include <gtest/gtest.h>
#include <vector>

class QPlatformAccessibility
{
public:
    void setActive(bool active);
};

class QPlatformIntegration
{
public:
    QPlatformAccessibility *accessibility() const;
};

class QGuiApplicationPrivate
{
public:
    static QPlatformIntegration *platform_integration;
};

class AccessibilityEvents
{
public:
    struct TEvent
    {
        QObject *Object;
        QAccessible::Event Type;
    };

    AccessibilityEvents()
    {
        Recording() = this;
        previous_ = QAccessible::installUpdateHandler(&Record);
        Platform()->setActive(true);
    }
    ~AccessibilityEvents()
    {
        Platform()->setActive(false);
        QAccessible::installUpdateHandler(previous_);
        Recording() = nullptr;
    }
    AccessibilityEvents(const AccessibilityEvents &) = delete;
    AccessibilityEvents &operator=(const AccessibilityEvents &) = delete;

    // Whether Qt's accessibility is on, as a screen reader would find it.
    static bool Active() { return QAccessible::isActive(); }

    int Count(QObject *object, QAccessible::Event type) const
    {
        int count = 0;
        for (const TEvent &e : events_)
            if (e.Object == object && e.Type == type)
                ++count;
        return count;
    }
    void Clear() { events_.clear(); }

private:
    static QPlatformAccessibility *Platform()
    {
        return QGuiApplicationPrivate::platform_integration->accessibility();
    }
    static AccessibilityEvents *&Recording()
    {
        static AccessibilityEvents *recording = nullptr;
        return recording;
    }
    static void Record(QAccessibleEvent *event)
    {
        if (Recording())
            Recording()->events_.push_back({event->object(), event->type()});
    }

    QAccessible::UpdateHandler previous_ = nullptr;
    std::vector<TEvent> events_;
};

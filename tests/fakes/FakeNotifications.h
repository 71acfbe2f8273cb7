#pragma once

#include <mutex>
#include <vector>

#include "platform/NotificationBackend.h"

// Records the notices posted instead of showing them.
class FakeNotifications final : public NotificationBackend
{
public:
    struct Post
    {
        QString title, body;
        bool sound;
    };

    Authorization requestAuthorization() override { return {2, true, {}}; }
    std::optional<QString> post(const QString &title, const QString &body, bool sound) override
    {
        const std::lock_guard lock(mutex);
        posts.push_back({title, body, sound});
        return std::nullopt;
    }

    std::mutex mutex;
    std::vector<Post> posts;
};

/*
 * Hands out callbacks that write their arguments into the record itself, so a test passes one to a
 * request and reads the fields once the reply is in.
 */
#pragma once

#include <optional>
#include <string>
#include <thread>
#include <utility>

#include "data/backend/CommHttpClient.h"

// What one backend callback received, how often and on which thread.
template <class T>
struct CallbackRecord {
    int calls = 0;
    bool success = false;
    std::string message;
    std::optional<T> payload;
    std::thread::id thread;

    CommHttpClient::CallBack<T> Backend() {
        // The lambda holds this, so the record must stay in place and outlive the request.
        return [this](bool s, const std::string& m, std::optional<T> p) {
            ++calls;
            success = s;
            message = m;
            payload = std::move(p);
            thread = std::this_thread::get_id();
        };
    }
    CommHttpClient::TagCallBack<T> Tag() {
        return [this](bool s, std::optional<T> p) {
            ++calls;
            success = s;
            payload = std::move(p);
            thread = std::this_thread::get_id();
        };
    }
};

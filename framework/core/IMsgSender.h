#pragma once

// The mark of an object that sends on the bus.
class IMsgSender {
  public:
    virtual ~IMsgSender() = default;

  protected:
    IMsgSender() = default;
    IMsgSender(const IMsgSender&) = default;
    IMsgSender& operator=(const IMsgSender&) = default;
};

#pragma once
// Key events to the handlers that asked for them, most recently registered first; the first handler
// that answers true stops the event. Key handlers get key down and up; back-key handlers (layers with
// the keypad enabled) get the back key. Registration during dispatch is safe: a handler added hears the
// next event, one removed hears nothing more; a handler that is also a Ref is kept alive while called.

#include <cstdint>
#include <memory>
#include <vector>

namespace vorn {

class KeyHandler;
class Ref;

class KeyDispatcher {
  public:
    enum class Channel { Keys, BackKey };

    KeyDispatcher();
    ~KeyDispatcher();
    KeyDispatcher(const KeyDispatcher&) = delete;
    KeyDispatcher& operator=(const KeyDispatcher&) = delete;

    // Adding a handler that is already there moves it to the front.
    void addHandler(KeyHandler* handler, Channel channel);
    void removeHandler(KeyHandler* handler, Channel channel);
    void removeAllHandlers();
    bool hasHandler(const KeyHandler* handler, Channel channel) const;

    // True when some handler used the event.
    bool keyDown(int key);
    bool keyUp(int key);
    bool backKey();

  private:
    struct Entry {
        KeyHandler* handler;
        Ref* ref;
        Channel channel;
        bool alive = true;
    };
    template <typename Call>
    bool dispatch(Channel channel, Call call);

    // Oldest first; dispatch walks it backwards.
    std::vector<std::shared_ptr<Entry>> handlers_;
};

}  // namespace vorn

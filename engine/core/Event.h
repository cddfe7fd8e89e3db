#pragma once
// What a listener's callback receives besides the touch or key itself.
namespace engine {

class Node;

class Event {
public:
    enum class Type { Touch, Keyboard };

    explicit Event(Type type) : _type(type) {}
    Type getType() const { return _type; }
    // Listeners after the current one do not hear this event.
    void stopPropagation() { _stopped = true; }
    bool isStopped() const { return _stopped; }
    // The node the current listener is bound to, or null for a fixed-priority one.
    Node* getCurrentTarget() const { return _currentTarget; }

    // Used by the event dispatcher.
    void setCurrentTarget(Node* node) { _currentTarget = node; }
    void resetPropagation() { _stopped = false; }

private:
    Type _type;
    bool _stopped = false;
    Node* _currentTarget = nullptr;
};

}  // namespace engine

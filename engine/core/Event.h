#pragma once
// What a listener's callback receives besides the touch or key itself.
namespace engine {

class Node;

class Event {
public:
    enum class Type { Touch, Keyboard };

    explicit Event(Type type) : type_(type) {}
    Type getType() const { return type_; }
    // Listeners after the current one do not hear this event.
    void stopPropagation() { stopped_ = true; }
    bool isStopped() const { return stopped_; }
    // The node the current listener is bound to, or null for a fixed-priority one.
    Node* getCurrentTarget() const { return currentTarget_; }

    // Used by the event dispatcher.
    void setCurrentTarget(Node* node) { currentTarget_ = node; }
    void resetPropagation() { stopped_ = false; }

private:
    Type type_;
    bool stopped_ = false;
    Node* currentTarget_ = nullptr;
};

}  // namespace engine

#pragma once

// Something that can let go of what it holds. A pooled component with this interface is told to
// reset itself when the pool takes its object back.
class IDisposable {
  public:
    virtual ~IDisposable() = default;
    virtual void Dispose() = 0;
};

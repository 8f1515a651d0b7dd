#pragma once

// The way a lower area reaches code of a higher one. The lower area declares
// an interface for one concern (a class with virtual functions whose bodies
// are the neutral answers that serve while nothing is installed), the higher
// area implements it and installs its implementation at start-up, and the
// lower area calls Link<Interface>::current().
//
//     class LogWindowLink { public: virtual ~LogWindowLink() = default; virtual void RefreshLogGrid() {} };
//     Link<LogWindowLink>::current().RefreshLogGrid();
//
// A window that implements a link installs itself while it exists; tests
// install fakes with ScopedLink.
template <class Interface>
class Link {
public:
    // The installed implementation, or the interface's own neutral one.
    static Interface& current() { return installed_ ? *installed_ : neutral(); }
    // Installs an implementation (nullptr restores the neutral one); the
    // caller keeps ownership and uninstalls it before it goes away.
    static void install(Interface* link) { installed_ = link; }
    // The installed implementation, nullptr while the neutral one serves.
    static Interface* installed() { return installed_; }
    // Uninstalls the implementation when it is the one installed.
    static void uninstall(Interface* link) {
        if (installed_ == link)
            installed_ = nullptr;
    }

private:
    static Interface& neutral() {
        static Interface instance;
        return instance;
    }
    static inline Interface* installed_ = nullptr;
};

// Installs an implementation for the lifetime of the object and restores the
// previous one after it.
template <class Interface>
class ScopedLink {
public:
    explicit ScopedLink(Interface& link) : previous_(Link<Interface>::installed()) { Link<Interface>::install(&link); }
    ~ScopedLink() { Link<Interface>::install(previous_); }
    ScopedLink(const ScopedLink&) = delete;
    ScopedLink& operator=(const ScopedLink&) = delete;

private:
    Interface* previous_;
};

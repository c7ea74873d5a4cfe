// SPDX-License-Identifier: MIT
#include "pictures/FormPicture.h"

#include <QByteArray>
#include <QPixmap>
#include <QWidget>

#include "controls/TForm.h"
#include "objects/Exceptions.h"
#include "pictures/PngBytes.h"
#include "pictures/TSvgPicture.h"

#ifdef _WIN32
#include <QSaveFile>
#else
#include <atomic>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <pthread.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

[[noreturn]] void CannotWrite(const std::string& fileName, const std::string& reason)
{
    throw Exception("Cannot write " + fileName + ": " + reason);
}

// The whole picture is made in memory first: an encoder writing into a file would leave half a
// picture behind, and report a failed write, if at all, in words of its own.
QByteArray Png(QWidget& window)
{
    return PngBytes(window.grab().toImage());
}

QByteArray Svg(const TForm& form, QWidget& window)
{
    TSvgPicture svg(window.size(), form.Caption());
    window.render(&svg);
    return svg.Document();
}

#ifdef _WIN32

void WritePictureFile(const std::string& fileName, const QByteArray& bytes)
{
    QSaveFile file(QString::fromStdString(fileName));
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        CannotWrite(fileName, file.errorString().toStdString());
}

#else

[[noreturn]] void CannotWrite(const std::string& fileName, int error)
{
    CannotWrite(fileName, std::strerror(error));
}

// Past a file-size limit the kernel would end the process with SIGXFSZ instead of failing the
// write with "File too large". Ignored while a picture is written.
class TWriteFailuresReported {
public:
    TWriteFailuresReported() { FPrevious = std::signal(SIGXFSZ, SIG_IGN); }
    ~TWriteFailuresReported() { std::signal(SIGXFSZ, FPrevious); }
    TWriteFailuresReported(const TWriteFailuresReported&) = delete;
    TWriteFailuresReported& operator=(const TWriteFailuresReported&) = delete;

private:
    void (*FPrevious)(int);
};

// The temporary file being written, removed if a signal ends the program before it is renamed. The
// handler only reads these, calls unlink, and lets the signal end the program as it would have.
char TemporaryName[PATH_MAX];
std::atomic<bool> TemporaryNamed = false;
constexpr int kEndingSignals[] = {SIGTERM, SIGINT, SIGHUP, SIGQUIT};

extern "C" void RemoveTemporaryAndEnd(int signal)
{
    const int savedErrno = errno;
    if (TemporaryNamed.load(std::memory_order_acquire))
        unlink(TemporaryName);
    struct sigaction byDefault {};
    byDefault.sa_handler = SIG_DFL;
    sigaction(signal, &byDefault, nullptr);
    raise(signal);
    errno = savedErrno;
}

// While it lives, a signal that would end the program first removes the temporary file named by
// Name(). A signal the program ignores or handles itself is left as it is: it ends nothing.
class TTemporaryRemovedOnSignal {
public:
    TTemporaryRemovedOnSignal()
    {
        struct sigaction removing {};
        removing.sa_handler = RemoveTemporaryAndEnd;
        sigemptyset(&removing.sa_mask);
        for (std::size_t i = 0; i < std::size(kEndingSignals); ++i) {
            sigaction(kEndingSignals[i], nullptr, &FPrevious[i]);
            FInstalled[i] = FPrevious[i].sa_handler == SIG_DFL && !(FPrevious[i].sa_flags & SA_SIGINFO) &&
                            sigaction(kEndingSignals[i], &removing, nullptr) == 0;
        }
    }
    ~TTemporaryRemovedOnSignal()
    {
        for (std::size_t i = 0; i < std::size(kEndingSignals); ++i)
            if (FInstalled[i])
                sigaction(kEndingSignals[i], &FPrevious[i], nullptr);
        TemporaryNamed.store(false, std::memory_order_release);
    }
    TTemporaryRemovedOnSignal(const TTemporaryRemovedOnSignal&) = delete;
    TTemporaryRemovedOnSignal& operator=(const TTemporaryRemovedOnSignal&) = delete;

    // Makes the temporary file from a template ending in XXXXXX, named where the handler finds it
    // before any signal that could end this thread is let in, and returns its descriptor or -1.
    static int Create(std::string& name)
    {
        if (name.size() >= sizeof TemporaryName) {
            errno = ENAMETOOLONG;
            return -1;
        }
        sigset_t ending, previous;
        sigemptyset(&ending);
        for (const int signal : kEndingSignals)
            sigaddset(&ending, signal);
        pthread_sigmask(SIG_BLOCK, &ending, &previous);
        const int descriptor = mkostemp(name.data(), O_CLOEXEC);
        const int error = errno;
        if (descriptor >= 0) {
            std::memcpy(TemporaryName, name.c_str(), name.size() + 1);
            TemporaryNamed.store(true, std::memory_order_release);
        }
        pthread_sigmask(SIG_SETMASK, &previous, nullptr);
        errno = error;
        return descriptor;
    }

    // The temporary file is renamed or removed: nothing is left to remove.
    static void Gone() { TemporaryNamed.store(false, std::memory_order_release); }

private:
    struct sigaction FPrevious[std::size(kEndingSignals)];
    bool FInstalled[std::size(kEndingSignals)] = {};
};

// Writes it all, or returns the reason it could not.
int WriteAll(int descriptor, const QByteArray& bytes)
{
    const char* data = bytes.constData();
    for (qsizetype left = bytes.size(); left > 0;) {
        const ssize_t written = write(descriptor, data, std::size_t(left));
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        data += written;
        left -= written;
    }
    return 0;
}

// The directory a file name lies in, and the name within it.
std::pair<std::string, std::string> Split(const std::string& path)
{
    const auto slash = path.rfind('/');
    if (slash == std::string::npos)
        return {".", path};
    return {slash == 0 ? "/" : path.substr(0, slash), path.substr(slash + 1)};
}

// The descriptor of this process that a name stands for: "/dev/stdout", "/dev/fd/3" and
// "/proc/self/fd/1" are links the kernel keeps to a descriptor. Following them to what the
// descriptor has open would miss where it writes and how (appending, say), and may give a name
// that is not a file at all ("pipe:[…]").
std::optional<int> DescriptorNamed(const std::string& path)
{
    const auto [folder, name] = Split(path);
    if (name.empty() || name.find_first_not_of("0123456789") != std::string::npos || name.size() > 9)
        return std::nullopt;
    char resolved[PATH_MAX];
    if (!realpath(folder.c_str(), resolved))
        return std::nullopt;
    if (std::string(resolved) != "/proc/" + std::to_string(getpid()) + "/fd")
        return std::nullopt;
    return std::stoi(name);
}

// The name with its symbolic links followed as far as a descriptor of this process or a name that
// is not a link (up to 40 links, as the kernel allows). A relative link is read from its folder.
std::string Followed(const std::string& fileName, std::optional<int>& descriptor)
{
    std::string path = fileName;
    for (int links = 0; links < 40; ++links) {
        if ((descriptor = DescriptorNamed(path)))
            return path;
        struct stat status;
        if (lstat(path.c_str(), &status) != 0 || !S_ISLNK(status.st_mode))
            return path;
        char target[PATH_MAX];
        const ssize_t length = readlink(path.c_str(), target, sizeof target - 1);
        if (length < 0)
            return path;
        const std::string link(target, std::size_t(length));
        path = link.starts_with('/') ? link : Split(path).first + "/" + link;
    }
    CannotWrite(fileName, ELOOP);
}

void WriteToDescriptor(const std::string& fileName, int descriptor, const QByteArray& bytes)
{
    if (const int error = WriteAll(descriptor, bytes))
        CannotWrite(fileName, error);
}

// A pipe or a device gets the picture itself: putting a file in the place of its node would break
// whatever reads from it (and, for root, the system's /dev/null).
void WriteInPlace(const std::string& fileName, const std::string& path, const QByteArray& bytes)
{
    const int descriptor = open(path.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
    if (descriptor < 0)
        CannotWrite(fileName, errno);
    const int error = WriteAll(descriptor, bytes);
    if (close(descriptor) != 0 && !error && errno != EINTR)
        CannotWrite(fileName, errno);
    if (error)
        CannotWrite(fileName, error);
}

// A file is replaced only once the whole new picture is on the disk beside it, so a failed write
// (a full disk, a file-size limit) leaves the old one as it was. The new file keeps the old one's
// permissions and, as far as allowed, its owner and group; a new file gets what the umask leaves.
void ReplaceFile(const std::string& fileName, const std::string& path, const struct stat* existing,
                 const QByteArray& bytes)
{
    if (existing && access(path.c_str(), W_OK) != 0)
        CannotWrite(fileName, errno);
    const auto [folder, name] = Split(path);
    std::string temporary = folder + "/." + name + ".XXXXXX";
    const TTemporaryRemovedOnSignal removedOnSignal;
    const int descriptor = TTemporaryRemovedOnSignal::Create(temporary);
    if (descriptor < 0)
        CannotWrite(fileName, errno);
    mode_t mode = 0;
    if (existing) {
        mode = existing->st_mode & 07777;
        // Only root may give a file away; anyone may try a group of their own.
        if (existing->st_uid != geteuid() || existing->st_gid != getegid()) {
            [[maybe_unused]] const int ignored = fchown(descriptor, existing->st_uid, existing->st_gid);
        }
    } else {
        const mode_t mask = umask(0);
        umask(mask);
        mode = 0666 & ~mask;
    }
    int error = fchmod(descriptor, mode) != 0 ? errno : 0;
    if (!error)
        error = WriteAll(descriptor, bytes);
    if (!error && fsync(descriptor) != 0)
        error = errno;
    if (close(descriptor) != 0 && !error && errno != EINTR)
        error = errno;
    if (!error && rename(temporary.c_str(), path.c_str()) != 0)
        error = errno;
    if (error)
        unlink(temporary.c_str());
    TTemporaryRemovedOnSignal::Gone();
    if (error)
        CannotWrite(fileName, error);
}

// "-" is standard output. A name of this process's descriptors writes to it; a regular file, or
// none yet, is replaced whole; a pipe or a character device is written to; a directory, a block
// device or a socket is refused. The name is used byte for byte, whatever its encoding.
void WritePictureFile(const std::string& fileName, const QByteArray& bytes)
{
    const TWriteFailuresReported reported;
    if (fileName == "-")
        return WriteToDescriptor("standard output", STDOUT_FILENO, bytes);
    std::optional<int> descriptor;
    const std::string path = Followed(fileName, descriptor);
    if (descriptor)
        return WriteToDescriptor(fileName, *descriptor, bytes);
    struct stat status;
    if (stat(path.c_str(), &status) != 0) {
        if (errno != ENOENT)
            CannotWrite(fileName, errno);
        return ReplaceFile(fileName, path, nullptr, bytes);
    }
    if (S_ISREG(status.st_mode))
        return ReplaceFile(fileName, path, &status, bytes);
    if (S_ISDIR(status.st_mode))
        CannotWrite(fileName, EISDIR);
    if (S_ISBLK(status.st_mode))
        CannotWrite(fileName, "it is a block device, which a picture is never written over");
    if (S_ISSOCK(status.st_mode))
        CannotWrite(fileName, "it is a socket, not a file");
    WriteInPlace(fileName, path, bytes);
}

#endif

} // namespace

void SaveFormPicture(const TForm& form, const std::string& fileName, TPictureFormat format)
{
    QWidget& window = *form.Window();
    WritePictureFile(fileName, format == TPictureFormat::pfPng ? Png(window) : Svg(form, window));
}

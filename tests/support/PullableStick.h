#pragma once

#include <QString>
#include <QTemporaryDir>

// A USB stick that a test can pull out while the program uses it: an exFAT image
// on a loop device, mounted through the FUSE driver (exfat-fuse), as Linux desks
// mount such sticks. Killing the driver is pulling the stick: from then on every
// access under the mount point fails with "Transport endpoint is not connected",
// until the dead mount is taken away (unmount) and the stick put back (plugIn).
// Needs root, /dev/fuse, losetup, mkfs.exfat and mount.exfat-fuse.
class PullableStick {
  public:
    // Why no stick can be had here, or empty when one can.
    static QString unavailable();

    PullableStick() = default;
    ~PullableStick();
    PullableStick(const PullableStick&) = delete;
    PullableStick& operator=(const PullableStick&) = delete;

    // Makes the image and mounts it. Use through CHECKED.
    void insert();
    // The mount point: where the stick's files are while it is in.
    QString path() const { return dir_.filePath(QStringLiteral("stick")); }

    // Kills the driver with SIGKILL and waits until every file and folder on the
    // stick says so, the mount point too. Use through CHECKED.
    void pull();
    // Takes the dead (or live) mount away: the mount point is an empty folder of
    // the disk beneath again, as after the desktop has noticed a stick is gone. Use through CHECKED.
    void unmount();
    // Mounts the same stick again at the same place. Use through CHECKED.
    void plugIn();

  private:
    void mount();

    QTemporaryDir dir_;
    QString device_;  // the loop device
    qint64 driver_ = 0;
    bool mounted_ = false;
};

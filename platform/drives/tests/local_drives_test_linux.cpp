/*
 * Tests the drive list against a made-up sysfs tree and made-up mount tables, then once against
 * the running machine. The fixture builds the tree in a temporary folder before each test, and the
 * helper that runs a case writes a mount table there and answers device lookups from a map. The
 * real /dev, /sys and mount table therefore play no part in the case tests. Device numbers tie the
 * pieces together: a number in a mount line must match a link in the tree, or a node in the map
 * for file systems with an anonymous number.
 */
#include "platform/drives/local_drives_linux.h"
#include "test_support/temp_dir.h"

#include <algorithm>
#include <fcntl.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <map>
#include <sys/stat.h>

namespace platform {
namespace {

namespace fs = std::filesystem;

// A sysfs tree with the block devices of a well-equipped machine, laid out as the kernel lays it out:
// /sys/dev/block/MAJ:MIN links into /sys/devices, partitions inside their disk's folder.
class SysfsFixture {
public:
    // Builds the whole tree at once. Folders are given relative to the root, and the helpers
    // return the folder they made, so that partitions and stacked devices can be placed on it.
    explicit SysfsFixture(const std::string& root) : root_(root) {
        const std::string sata = "devices/pci0000:00/0000:00:17.0/ata1/host0/target0:0:0/0:0:0:0/block/";
        const std::string usb = "devices/pci0000:00/0000:00:14.0/usb2/2-1/2-1:1.0/host6/target6:0:0/6:0:0:0/block/";
        const std::string nvme = "devices/pci0000:00/0000:00:1d.0/0000:3d:00.0/nvme/nvme0/block/";
        const std::string mmc = "devices/pci0000:00/0000:00:1c.0/0000:02:00.0/mmc_host/mmc0/mmc0:0001/block/";
        const std::string emmc = "devices/platform/mmc1/mmc_host/mmc1/mmc1:0001/block/";
        const std::string reader = "devices/pci0000:00/0000:00:14.0/usb2/2-2/2-2:1.0/host7/target7:0:0/";
        const std::string floppy = "devices/platform/floppy.0/block/";
        const std::string virt = "devices/virtual/block/";

        // The arguments after the folder are the device number, the removable flag and the SCSI
        // type; type 0 is an ordinary disk.
        const std::string sda = disk(sata + "sda", "8:0", "0", "0");
        partition(sda, "sda1", "8:1");
        partition(sda, "sda2", "8:2");
        partition(sda, "sda3", "8:3");
        // NVMe disks get no type file, so the check for type 5 reads an empty text and lets them
        // through.
        const std::string nvme0 = disk(nvme + "nvme0n1", "259:0", "0", "");
        partition(nvme0, "nvme0n1p1", "259:1");
        partition(nvme0, "nvme0n1p2", "259:2");
        const std::string nvmeLvm = partition(nvme0, "nvme0n1p3", "259:3");
        const std::string stick = disk(usb + "sdb", "8:16", "1", "0");
        const std::string stickPart = partition(stick, "sdb1", "8:17");
        partition(disk(usb + "sdc", "8:32", "0", "0"), "sdc1", "8:33"); // a USB hard disk
        // The type file of a memory card holds a word instead of a SCSI number, which must not
        // count as an optical drive.
        partition(disk(mmc + "mmcblk0", "179:0", "0", "SD"), "mmcblk0p1", "179:1");
        partition(disk(emmc + "mmcblk1", "179:32", "0", "MMC"), "mmcblk1p1", "179:33");
        // A USB card reader: one slot holds a card, the other is empty and has no size.
        partition(disk(reader + "7:0:0:0/block/sdd", "8:48", "1", "0"), "sdd1", "8:49");
        // The last argument sets the size to 0 sectors, the mark of a slot without a medium.
        disk(reader + "7:0:0:1/block/sdg", "8:96", "1", "0", "0");
        // Its size is not 0, so only the name can rule it out.
        disk(floppy + "fd0", "2:0", "1", ""); // the floppy driver reports a size with no disk in
        disk(sata + "sr0", "11:0", "1", "5");
        disk(usb + "sr1", "11:1", "1", "5", "0"); // a DVD drive without a disc
        // A loop device counts by its backing file, which the next line adds.
        disk(virt + "loop0", "7:0", "0", "");
        writeFile(virt + "loop0/loop/backing_file", "/home/me/disk.img");
        // This one has a backing file too, so the device itself would pass; the mount of it in the
        // cases is kept out by its squashfs type.
        disk(virt + "loop1", "7:1", "0", "");
        writeFile(virt + "loop1/loop/backing_file", "/var/lib/snapd/snaps/core_1.snap");
        // It has no backing file and is left out, although its size is not 0.
        disk(virt + "loop2", "7:2", "0", ""); // detached
        disk(virt + "zram0", "252:0", "0", "");
        disk(virt + "ram0", "1:0", "0", "");
        // The folder is kept because a stacked device below is built partly on this network disk.
        const std::string nbd0 = disk(virt + "nbd0", "43:0", "0", "");
        // The slave is a partition, so judging it leads on to the whole NVMe disk.
        stacked(virt + "dm-0", "254:0", {nvmeLvm});   // LVM on the NVMe disk
        stacked(virt + "dm-1", "254:1", {stickPart}); // LUKS on the USB stick
        const std::string sde1 = partition(disk(sata + "sde", "8:64", "0", "0"), "sde1", "8:65");
        const std::string sdf1 = partition(disk(sata + "sdf", "8:80", "0", "0"), "sdf1", "8:81");
        const std::string md0 = stacked(virt + "md0", "9:0", {sde1, sdf1}); // RAID 1
        // Two levels of stacking: the check goes from dm-2 to md0 and from there to both
        // partitions.
        stacked(virt + "dm-2", "254:2", {md0});                             // LVM on the RAID
        // One unsuitable device below is enough to reject the stack, even though the RAID beside
        // it passes.
        stacked(virt + "dm-3", "254:3", {md0, nbd0});                       // LVM across the RAID and a network disk
    }

private:
    // Writes the files that the code under test reads from a disk's folder, and links the device
    // number to it. The default size only has to differ from 0.
    std::string disk(const std::string& folder, const std::string& number, const char* removable, const char* type,
                     const char* sectors = "62333952") {
        writeFile(folder + "/dev", number);
        writeFile(folder + "/removable", removable);
        writeFile(folder + "/size", sectors);
        // An empty type means no file at all, as opposed to a file with an empty line.
        if (*type) writeFile(folder + "/device/type", type);
        link(folder, number);
        return folder;
    }
    // The "partition" file is what sends the check up to the parent folder, so the partition must
    // lie directly inside its disk. It gets no size or type of its own, since those are read from
    // the disk.
    std::string partition(const std::string& diskFolder, const std::string& name, const std::string& number) {
        const std::string folder = diskFolder + "/" + name;
        writeFile(folder + "/dev", number);
        writeFile(folder + "/partition", "1");
        link(folder, number);
        return folder;
    }
    // Makes a device-mapper or RAID device: a disk folder with a "slaves" folder that holds one
    // link for each device below, named after that device. The check resolves these links to reach
    // the real folders.
    std::string stacked(const std::string& folder, const std::string& number, std::vector<std::string> below) {
        disk(folder, number, "0", "");
        fs::create_directories(root_ / folder / "slaves");
        for (const std::string& b : below)
            fs::create_directory_symlink(root_ / b, root_ / folder / "slaves" / fs::path(b).filename());
        return folder;
    }
    // The target is relative to dev/block, two levels below the root: the link dev/block/8:0 leads
    // up to the root and then down into devices.
    void link(const std::string& folder, const std::string& number) {
        fs::create_directories(root_ / "dev/block");
        fs::create_directory_symlink("../../" + folder, root_ / "dev/block" / number);
    }
    // Creates the parent folders first, so callers can write files in any order. The added newline
    // is dropped again when the code under test reads the first line.
    void writeFile(const std::string& relative, const std::string& text) {
        fs::create_directories((root_ / relative).parent_path());
        test_support::writeFile((root_ / relative).string(), text + "\n");
    }

    fs::path root_;
};

// Gives each test its own temporary folder and tree, so no test sees the files of another.
class LocalDrivesTest : public ::testing::Test {
protected:
    test_support::TempDir dir;
    // Has to stay below the temporary folder, because members are initialized in the order of
    // their declaration and this one needs its path.
    SysfsFixture sysfs{dir.file("sys")};
    // What stat says of the block device nodes that sources name.
    std::map<std::string, DeviceNumber> deviceNodes = {{"/dev/nvme0n1p2", {259, 2}},
                                                       {"/dev/sdb1", {8, 17}},
                                                       {"/dev/nbd0", {43, 0}},
                                                       {"/dev/mapper/vg-root", {254, 0}}};

    // Writes the text as the mount table and runs the list on it. The lookup goes to the map when
    // the call is made, so a test could change the nodes beforehand.
    std::vector<std::string> drives(const std::string& mountInfo) {
        test_support::writeFile(dir.file("mountinfo"), mountInfo);
        return localDrives({dir.file("mountinfo"), dir.file("sys"), [this](const std::string& path) {
                                const auto it = deviceNodes.find(path);
                                // A path that is not in the map answers like one that is no block
                                // device, as /dev/disk/by-label/gone does in the btrfs case.
                                return it == deviceNodes.end() ? std::nullopt : std::optional(it->second);
                            }});
    }
};

// Runs whole mount tables through the list and compares the exact result, including its order.
// That order is by bytes, so "/Games" comes before "/boot/efi" because capitals sort before small
// letters. Many lines fail just one check: the tmpfs on 8:3 has a good device but the wrong type,
// the hfsplus disc on 11:0 has a good type but an optical drive, and 8:99 has no entry in the
// tree.
TEST_F(LocalDrivesTest, KeepsFileSystemsOnLocalDisksOncePerFileSystem) {
    // In the btrfs case "/mnt/pool" goes because subvolumes of the same device are mounted, and
    // "/var/lib/games" because its folder lies inside "/@". In the bind mount case "/copy" beats
    // "/data" as the smaller name for the same folder, and "/srv/games" lies inside it. There the
    // tmpfs hides "/mnt/win", while "/mnt/over" stays through its later mount, which is on a local
    // disk too.
    const struct {
        const char* name;
        const char* mountInfo;
        std::vector<std::string> drives;
    } cases[] = {
        {"one disk among virtual, network and FUSE file systems",
         "21 27 0:20 / /proc rw - proc proc rw\n"
         "22 27 0:21 / /sys rw - sysfs sysfs rw\n"
         "23 27 0:6 / /dev rw - devtmpfs devtmpfs rw\n"
         "24 23 0:24 / /dev/pts rw - devpts devpts rw\n"
         "27 1 8:1 / / rw shared:1 - ext4 /dev/sda1 rw\n"
         "28 27 0:25 / /run rw - tmpfs tmpfs rw\n"
         "29 22 0:26 / /sys/fs/cgroup rw - cgroup2 cgroup2 rw\n"
         "30 27 0:27 / /var/lib/docker/overlay2/abc/merged rw - overlay overlay rw,lowerdir=/x\n"
         "31 27 7:1 / /snap/core/1 ro - squashfs /dev/loop1 ro\n"
         "32 27 0:28 / /mnt/nas rw - nfs4 nas:/games rw\n"
         "33 27 0:29 / /mnt/share rw - cifs //nas/share rw\n"
         "34 27 0:30 / /mnt/ssh rw - fuse.sshfs me@host:/ rw\n"
         "35 27 0:31 / /mnt/fuse rw - fuse /dev/fuse rw\n"
         "36 27 0:32 / /misc rw - autofs systemd-1 rw\n"
         "37 27 8:3 / /mnt/ram rw - tmpfs tmpfs rw\n",
         {"/"}},
        {"partitions of several disks",
         "27 1 259:2 / / rw - ext4 /dev/nvme0n1p2 rw\n"
         "28 27 259:1 / /boot/efi rw - vfat /dev/nvme0n1p1 rw\n"
         "29 27 8:2 / /data rw - xfs /dev/sda2 rw\n"
         "30 27 8:3 / /mnt/Windows\\040C rw - ntfs3 /dev/sda3 rw\n"
         "31 27 8:33 / /mnt/usbdisk rw - fuseblk /dev/sdc1 rw\n"
         "32 27 179:33 / /Games rw - f2fs /dev/mmcblk1p1 rw\n",
         {"/", "/Games", "/boot/efi", "/data", "/mnt/Windows C", "/mnt/usbdisk"}},
        {"memory cards in built-in and USB readers, USB sticks, eMMC",
         "27 1 8:1 / / rw - ext4 /dev/sda1 rw\n"
         "28 27 8:17 / /run/media/me/STICK rw - vfat /dev/sdb1 rw\n"
         "29 27 179:1 / /run/media/me/games rw - ext4 /dev/mmcblk0p1 rw\n"
         "30 27 8:49 / /run/media/me/CARD rw - exfat /dev/sdd1 rw\n"
         "31 27 179:33 / /home/me/.local/share/games rw - f2fs /dev/mmcblk1p1 rw\n",
         {"/", "/home/me/.local/share/games", "/run/media/me/CARD", "/run/media/me/STICK", "/run/media/me/games"}},
        {"optical, floppy, RAM and network disks, empty readers, a disk image",
         "27 1 8:1 / / rw - ext4 /dev/sda1 rw\n"
         "30 27 11:0 / /media/cdrom ro - iso9660 /dev/sr0 ro\n"
         "31 27 11:0 / /media/maccd ro - hfsplus /dev/sr0 ro\n"
         "38 27 11:1 / /media/dvd ro - udf /dev/sr1 ro\n"
         "39 27 2:0 / /media/floppy rw - vfat /dev/fd0 rw\n"
         "40 27 8:96 / /media/pulled rw - vfat /dev/sdg rw\n"
         "32 27 7:0 / /mnt/image rw - ext4 /dev/loop0 rw\n"
         "37 27 7:2 / /mnt/detached rw - ext4 /dev/loop2 rw\n"
         "33 27 252:0 / /mnt/zram rw - ext4 /dev/zram0 rw\n"
         "34 27 1:0 / /mnt/ram0 rw - ext2 /dev/ram0 rw\n"
         "35 27 43:0 / /mnt/nbd rw - ext4 /dev/nbd0 rw\n"
         "36 27 8:99 / /mnt/unknown rw - ext4 /dev/sdz rw\n",
         {"/", "/mnt/image"}},
        {"device mapper and RAID, judged by the devices below",
         "27 1 254:0 / / rw - ext4 /dev/mapper/vg-root rw\n"
         "28 27 254:1 / /secret rw - ext4 /dev/mapper/luks-stick rw\n"
         "29 27 9:0 / /raid rw - xfs /dev/md0 rw\n"
         "30 27 254:2 / /raid-lvm rw - ext4 /dev/mapper/vg2-data rw\n"
         "31 27 254:3 / /spanned rw - ext4 /dev/mapper/vg3-data rw\n",
         {"/", "/raid", "/raid-lvm", "/secret"}},
        {"btrfs subvolumes, zfs datasets and the sources of anonymous devices",
         "27 1 0:44 /@ / rw - btrfs /dev/nvme0n1p2 rw,subvol=/@\n"
         "28 27 0:44 /@home /home rw - btrfs /dev/nvme0n1p2 rw,subvol=/@home\n"
         "29 27 0:44 /@snapshots /.snapshots rw - btrfs /dev/nvme0n1p2 rw\n"
         "30 27 0:44 / /mnt/pool rw - btrfs /dev/nvme0n1p2 rw,subvol=/\n"
         "31 27 0:44 /@/var/lib/games /var/lib/games rw - btrfs /dev/nvme0n1p2 rw\n"
         "32 27 0:50 / /media/stick rw - btrfs /dev/sdb1 rw\n"
         "33 27 0:51 / /mnt/gone rw - btrfs /dev/disk/by-label/gone rw\n"
         "37 27 0:53 / /mnt/remote rw - btrfs /dev/nbd0 rw\n"
         "34 27 0:52 / /mnt/multi rw - bcachefs /dev/sda2:/dev/sda3 rw\n"
         "35 27 0:60 / /tank rw - zfs tank/games rw\n"
         "36 27 0:61 / /mnt/anon rw - ext4 none rw\n",
         {"/", "/.snapshots", "/home", "/media/stick", "/tank"}},
        {"a btrfs top level alone stays",
         "27 1 0:44 / /mnt/pool rw - btrfs /dev/nvme0n1p2 rw,subvol=/\n"
         "28 1 8:1 / / rw - ext4 /dev/sda1 rw\n",
         {"/", "/mnt/pool"}},
        {"bind mounts and mounts hidden by later ones",
         "27 1 8:1 / / rw - ext4 /dev/sda1 rw\n"
         "28 27 8:2 / /data rw - ext4 /dev/sda2 rw\n"
         "29 27 8:2 /games /srv/games rw - ext4 /dev/sda2 rw\n"
         "30 27 8:2 / /copy rw - ext4 /dev/sda2 rw\n"
         "31 27 8:3 /steam /home/me/steam rw - ext4 /dev/sda3 rw\n"
         "32 27 8:33 / /mnt/win rw - ntfs3 /dev/sdc1 rw\n"
         "33 32 0:40 / /mnt/win rw - tmpfs tmpfs rw\n"
         "34 27 8:17 / /mnt/over rw - vfat /dev/sdb1 rw\n"
         "35 34 179:33 / /mnt/over rw - ext4 /dev/mmcblk1p1 rw\n"
         "36 1 259:2 / / rw - ext4 /dev/nvme0n1p2 rw\n",
         {"/", "/copy", "/home/me/steam", "/mnt/over"}},
    };
    // The trace adds the case name to a failure, and a failed case does not keep the later ones
    // from running.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(drives(c.mountInfo), c.drives);
    }
}

TEST_F(LocalDrivesTest, AnUnreadableMountTableListsNothing) {
    // The list ends when the table cannot be opened, so neither the tree nor the real device
    // lookup is used.
    EXPECT_EQ(localDrives({dir.file("missing"), dir.file("sys"), blockDeviceAt}), std::vector<std::string>{});
}

// The real mount table and sysfs of the machine that runs the tests: whatever they hold, the list names mount
// points, each once, in byte order.
TEST(LocalDrivesOfThisMachineTest, AreSortedMountPoints) {
    // Uses the default sources, so the result depends on the machine and an empty list passes as
    // well.
    const std::vector<std::string> drives = localDrives();
    EXPECT_TRUE(std::is_sorted(drives.begin(), drives.end()));
    // In a sorted list equal entries are neighbours, so finding no equal pair proves that each
    // drive appears once.
    EXPECT_EQ(std::adjacent_find(drives.begin(), drives.end()), drives.end());
    for (const std::string& drive : drives) {
        SCOPED_TRACE(drive);
        struct statx st = {};
        // Links are not followed and automounts not triggered, so the mount point itself is
        // examined. A failure ends the test, because the checks below read the result.
        ASSERT_EQ(::statx(AT_FDCWD, drive.c_str(), AT_SYMLINK_NOFOLLOW | AT_NO_AUTOMOUNT, STATX_TYPE, &st), 0);
        EXPECT_TRUE(S_ISDIR(st.stx_mode));
        // The mask tells whether the mount root attribute is reported at all; where it is not, a
        // clear bit would mean nothing and the check is skipped.
        if (st.stx_attributes_mask & STATX_ATTR_MOUNT_ROOT) {
            EXPECT_TRUE(st.stx_attributes & STATX_ATTR_MOUNT_ROOT);
        }
    }
}

} // namespace
} // namespace platform

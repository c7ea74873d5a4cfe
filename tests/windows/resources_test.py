#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""What a Windows executable carries besides its code, read back from the built file with wrestool
(icoutils): the icon group "MAINICON" with its nine images, the version record with the project's
version and no texts, the manifest, and the window subsystem (no console opens beside it).

    resources_test.py CMAKELISTS EXE...
"""
import os
import re
import struct
import subprocess
import sys
import unittest
import xml.etree.ElementTree as ET

CMAKELISTS = None
EXECUTABLES = []

# (size, bits per pixel), in the order the group lists them.
ICON_IMAGES = [(48, 8), (32, 8), (24, 8), (16, 8), (256, 32), (48, 32), (32, 32), (24, 32), (16, 32)]
ASM = "{urn:schemas-microsoft-com:asm.v1}"
ASM3 = "{urn:schemas-microsoft-com:asm.v3}"


def resource(exe, kind, name):
    return subprocess.run(["wrestool", "-x", f"--type={kind}", f"--name={name}", "--raw", exe],
                          check=True, capture_output=True).stdout


def project_version():
    with open(CMAKELISTS) as f:
        return re.search(r"project\(animdemo VERSION ([0-9.]+)", f.read()).group(1)


class Resources(unittest.TestCase):
    def test_icon_group_has_the_nine_images_each_as_it_says(self):
        for exe in EXECUTABLES:
            with self.subTest(exe=os.path.basename(exe)):
                group = resource(exe, 14, "MAINICON")
                reserved, kind, count = struct.unpack_from("<HHH", group)
                self.assertEqual((reserved, kind, count), (0, 1, len(ICON_IMAGES)))
                listed = []
                for i in range(count):
                    width, height, _, _, _, bits, size, ident = struct.unpack_from("<BBBBHHIH", group, 6 + 14 * i)
                    listed.append((width or 256, bits))
                    self.assertEqual(height or 256, width or 256)
                    image = resource(exe, 3, ident)
                    self.assertEqual(len(image), size, f"image {ident}: its size as the group says")
                    if image.startswith(b"\x89PNG"):
                        png_width, png_height = struct.unpack_from(">II", image, 16)
                        self.assertEqual((png_width, png_height, image[24], image[25]), (width or 256, width or 256, 8, 6),
                                         f"image {ident}: 8-bit RGBA PNG")
                    else:
                        _, bmp_width, bmp_height, _, bmp_bits = struct.unpack_from("<IiiHH", image)
                        # A bitmap's height counts its transparency mask too.
                        self.assertEqual((bmp_width, bmp_height, bmp_bits), (width, 2 * width, bits))
                self.assertEqual(listed, ICON_IMAGES)

    def test_version_record_is_the_projects_version_with_no_texts(self):
        version = [int(p) for p in project_version().split(".")]
        version += [0] * (4 - len(version))
        for exe in EXECUTABLES:
            with self.subTest(exe=os.path.basename(exe)):
                record = resource(exe, 16, 1)
                fixed = record.index(struct.pack("<I", 0xFEEF04BD))
                file_ms, file_ls, product_ms, product_ls = struct.unpack_from("<IIII", record, fixed + 8)
                split = lambda ms, ls: [ms >> 16, ms & 0xFFFF, ls >> 16, ls & 0xFFFF]
                self.assertEqual(split(file_ms, file_ls), version, "file version")
                self.assertEqual(split(product_ms, product_ls), version, "product version")
                self.assertNotIn("StringFileInfo".encode("utf-16-le"), record, "no texts")

    def test_manifest_asks_for_common_controls_6_and_no_elevation(self):
        for exe in EXECUTABLES:
            with self.subTest(exe=os.path.basename(exe)):
                root = ET.fromstring(resource(exe, 24, 1))
                dependencies = [a.attrib for a in root.iter(ASM + "assemblyIdentity")
                                if a.get("name") == "Microsoft.Windows.Common-Controls"]
                self.assertEqual(len(dependencies), 1)
                self.assertEqual({k: dependencies[0].get(k) for k in ("version", "processorArchitecture", "language")},
                                 {"version": "6.0.0.0", "processorArchitecture": "*", "language": "*"})
                levels = [e.attrib for e in root.iter(ASM3 + "requestedExecutionLevel")]
                self.assertEqual(levels, [{"level": "asInvoker", "uiAccess": "false"}])

    def test_a_window_program_not_a_console_one(self):
        for exe in EXECUTABLES:
            with self.subTest(exe=os.path.basename(exe)):
                headers = subprocess.run(["x86_64-w64-mingw32-objdump", "-p", exe], check=True,
                                         capture_output=True, text=True).stdout
                self.assertRegex(headers, r"Subsystem\s+00000002\s+\(Windows GUI\)")


if __name__ == "__main__":
    CMAKELISTS, *EXECUTABLES = sys.argv[1:]
    del sys.argv[1:]
    unittest.main(verbosity=2)

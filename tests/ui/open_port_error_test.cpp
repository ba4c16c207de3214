// SPDX-License-Identifier: GPL-3.0-or-later
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <gtest/gtest.h>

#include "ui/open_port_error.h"
#include "ui/window_checks.h"

namespace {

// Share of the pixels in the given rows that are dark ink.
double InkShare(const QImage& image, int first_row, int end_row) {
  int dark = 0;
  for (int y = first_row; y < end_row; ++y) {
    for (int x = 0; x < image.width(); ++x) {
      if (qGray(image.pixel(x, y)) < 80) ++dark;
    }
  }
  return static_cast<double>(dark) / (image.width() * (end_row - first_row));
}

}  // namespace

TEST(OpenPortError, IsOneFixedPictureWithOnlyACloseBox) {
  TOpenPortError window;
  EXPECT_EQ(window.windowTitle(), "OpenPortError");
  ExpectOnlyCloseBox(window);
  EXPECT_EQ(window.minimumSize(), QSize(599, 499));
  EXPECT_EQ(window.maximumSize(), QSize(599, 499));

  const auto* image = window.findChild<QLabel*>("Image1");
  ASSERT_NE(image, nullptr);
  // The picture is drawn when the window is first shown.
  window.show();
  EXPECT_EQ(image->geometry(), QRect(0, 0, 599, 499));
  const QImage picture = image->pixmap().toImage();
  ASSERT_EQ(picture.size(), QSize(599, 499));
  // The lettering across the top and the figure below are both inked.
  EXPECT_GT(InkShare(picture, 0, 130), 0.02);
  EXPECT_GT(InkShare(picture, 130, 499), 0.02);
}

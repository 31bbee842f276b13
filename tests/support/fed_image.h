#pragma once

#include <filesystem>
#include <string>

namespace verrowin::testing {

// A tar image that is a FIFO the test feeds, so a test can act while an
// unpack is in its middle, without sleeps: the listing reads the image
// whole, then the unpack reads it in two parts. Each feed waits for its
// reader to open the FIFO.
class FedImage {
 public:
  // The FIFO in the folder, fed with the bytes of the image given.
  FedImage(const std::filesystem::path& folder, const std::filesystem::path& image);
  ~FedImage();
  FedImage(const FedImage&) = delete;
  FedImage& operator=(const FedImage&) = delete;

  const std::filesystem::path& path() const { return m_fifo; }
  void feedWhole();
  void feedFirstHalf();
  void feedRest();
  // Ends the image where it is: its reader finds it cut short.
  void cut();

 private:
  void write(std::size_t from, std::size_t to);
  std::filesystem::path m_fifo;
  std::string m_bytes;
  int m_writer = -1;
};

}  // namespace verrowin::testing

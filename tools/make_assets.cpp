// Writes the program's data files into the folder given: the fonts, the spinner picture
// and the seven samples. The songs folder inside it is created when missing and never
// touched otherwise: the songs there are the user's work.
//
// Each file is written beside its final name and then renamed over it, so a program
// starting during a build never reads half a file.
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "tools/assets.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_WRITE_NO_STDIO
#include <stb/stb_image_write.h>

namespace {

namespace fs = std::filesystem;

bool WriteFileAtomically(const fs::path& path, const std::vector<uint8_t>& bytes) {
  const fs::path temporary = path.string() + ".part";
  std::FILE* f = std::fopen(temporary.c_str(), "wb");
  if (f == nullptr) return false;
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  const bool closed = std::fclose(f) == 0;
  std::error_code error;
  if (written && closed) fs::rename(temporary, path, error);
  if (!written || !closed || error) {
    fs::remove(temporary, error);
    return false;
  }
  return true;
}

void AppendBytes(void* context, void* data, int size) {
  auto* out = static_cast<std::vector<uint8_t>*>(context);
  const auto* bytes = static_cast<const uint8_t*>(data);
  out->insert(out->end(), bytes, bytes + size);
}

std::vector<uint8_t> EncodePng(const assets::Picture& picture) {
  std::vector<uint8_t> bytes;
  stbi_write_png_to_func(AppendBytes, &bytes, picture.width, picture.height, 4, picture.rgba.data(),
                         picture.width * 4);
  return bytes;
}

void Put16(std::vector<uint8_t>* out, uint32_t v) {
  out->push_back(static_cast<uint8_t>(v));
  out->push_back(static_cast<uint8_t>(v >> 8));
}
void Put32(std::vector<uint8_t>* out, uint32_t v) {
  Put16(out, v & 0xFFFFu);
  Put16(out, v >> 16);
}
// One byte at a time: GCC 12 warns falsely about a range insert into an empty vector.
void PutTag(std::vector<uint8_t>* out, const char* tag) {
  for (int i = 0; i < 4; ++i) out->push_back(static_cast<uint8_t>(tag[i]));
}

// A plain RIFF WAVE: 16-bit mono PCM, one "fmt " and one "data" chunk.
std::vector<uint8_t> EncodeWav(const std::vector<int16_t>& frames) {
  const uint32_t dataSize = static_cast<uint32_t>(frames.size() * 2);
  std::vector<uint8_t> out;
  PutTag(&out, "RIFF");
  Put32(&out, 4 + (8 + 16) + (8 + dataSize));
  PutTag(&out, "WAVE");
  PutTag(&out, "fmt ");
  Put32(&out, 16);
  Put16(&out, 1);  // PCM
  Put16(&out, 1);  // mono
  Put32(&out, assets::kSampleRate);
  Put32(&out, assets::kSampleRate * 2);  // bytes per second
  Put16(&out, 2);                        // bytes per frame
  Put16(&out, 16);
  PutTag(&out, "data");
  Put32(&out, dataSize);
  for (int16_t s : frames) Put16(&out, static_cast<uint16_t>(s));
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  // An empty name would mean the working directory: refuse it rather than scatter files.
  if (argc != 2 || argv[1][0] == '\0') {
    std::fprintf(stderr, "usage: zarn_make_assets DATA_FOLDER\n");
    return 2;
  }
  const fs::path folder = argv[1];
  std::error_code error;
  fs::create_directories(folder / "songs", error);
  if (error || !fs::is_directory(folder / "songs")) {
    std::fprintf(stderr, "zarn_make_assets: cannot make %s: %s\n", (folder / "songs").c_str(),
                 error.message().c_str());
    return 1;
  }

  struct Output {
    std::string name;
    std::vector<uint8_t> bytes;
  };
  std::vector<Output> outputs = {
      {"tavofont.png", EncodePng(assets::MakeFontStrip(false))},
      {"tavo_font.png", EncodePng(assets::MakeFontStrip(true))},
      {"button1.png", EncodePng(assets::MakeSpinnerArrows())},
  };
  for (const assets::Sample& sample : assets::MakeSamples()) outputs.push_back({sample.fileName, EncodeWav(sample.frames)});

  int failures = 0;
  for (const Output& output : outputs) {
    if (output.bytes.empty() || !WriteFileAtomically(folder / output.name, output.bytes)) {
      std::fprintf(stderr, "zarn_make_assets: cannot write %s\n", (folder / output.name).c_str());
      ++failures;
    }
  }
  return failures == 0 ? 0 : 1;
}

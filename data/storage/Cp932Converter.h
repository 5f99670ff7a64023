#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

#include <memory>

// The platform's own code page 932 converters behind Cp932 (Cp932Icu.cpp: ICU's
// "windows-31j" on Linux; Cp932Windows.cpp: Windows' own table; CMake builds the
// one of the platform). Each gives Microsoft's table with the mends Cp932.cpp
// describes, so both platforms read and write the same bytes.
namespace Storage::Cp932::Native {

// Characters one converter or the other writes but never reads back as themselves.
bool isOneWayCharacter(char16_t unit);
bool hasOneWayCharacter(QStringView text);

class Decoder {
  public:
    Decoder();
    ~Decoder();
    Decoder(const Decoder&) = delete;
    Decoder& operator=(const Decoder&) = delete;
    bool isValid() const;
    // False, text unspecified, when the bytes are not code page 932.
    bool decode(QByteArrayView bytes, QString* text);

  private:
    struct State;
    std::unique_ptr<State> state_;
};

class Encoder {
  public:
    Encoder();
    ~Encoder();
    Encoder(const Encoder&) = delete;
    Encoder& operator=(const Encoder&) = delete;
    bool isValid() const;
    // False when the text holds a character the code page cannot hold.
    bool encode(QStringView text, QByteArray* bytes);

  private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace Storage::Cp932::Native

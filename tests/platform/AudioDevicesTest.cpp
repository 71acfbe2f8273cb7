#include "platform/AudioDevices.h"

#include <gtest/gtest.h>

class AudioDevicesTest : public ::testing::Test
{
protected:
    void TearDown() override { AudioDevices::definirFonteParaTeste({}, {}); }

    void serve(QList<DispositivoDeAudio> devices, QString defaultUid)
    {
        AudioDevices::definirFonteParaTeste([devices] { return devices; },
                                            [defaultUid] { return defaultUid; });
    }
};

TEST_F(AudioDevicesTest, OnlyRealInputsAreListedInTheServersOrder)
{
    serve({{QStringLiteral("alsa_output.hdmi.monitor"), QStringLiteral("Monitor of HDMI"), 2, true},
           {QStringLiteral("usb-mic"), QStringLiteral("USB Mic"), 1, false},
           {QStringLiteral("speakers"), QStringLiteral("Speakers"), 0, false},
           {QStringLiteral("builtin"), QStringLiteral("Built-in"), 2, false}},
          QStringLiteral("builtin"));
    const QList<AudioInputDevice> inputs = AudioDevices::inputDevices();
    ASSERT_EQ(inputs.size(), 2);
    EXPECT_EQ(inputs[0].uid, QStringLiteral("usb-mic"));
    EXPECT_EQ(inputs[1].name, QStringLiteral("Built-in"));
    EXPECT_EQ(AudioDevices::defaultInput()->uid, QStringLiteral("builtin"));
    EXPECT_EQ(AudioDevices::device(QStringLiteral("usb-mic"))->name, QStringLiteral("USB Mic"));
    EXPECT_FALSE(AudioDevices::device(QStringLiteral("USB-MIC")).has_value());
    EXPECT_FALSE(AudioDevices::device(QString()).has_value());
    EXPECT_FALSE(AudioDevices::device(QStringLiteral("alsa_output.hdmi.monitor")).has_value());
}

TEST_F(AudioDevicesTest, AMissingOrChannelLessDefaultIsAbsent)
{
    serve({{QStringLiteral("speakers"), QStringLiteral("Speakers"), 0, false}},
          QStringLiteral("speakers"));
    EXPECT_FALSE(AudioDevices::defaultInput().has_value());
    serve({{QStringLiteral("usb-mic"), QStringLiteral("USB Mic"), 1, false}},
          QStringLiteral("gone"));
    EXPECT_FALSE(AudioDevices::defaultInput().has_value());
    serve({}, QString());
    EXPECT_TRUE(AudioDevices::inputDevices().isEmpty());
}

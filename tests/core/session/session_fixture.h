// The users' fixture of the access tests with the session forms known to
// the launcher, and a host form from which a test runs code that opens
// forms through the launcher.
#pragma once

#include "tests/core/access/access_fixture.h"

#include "core/access/form_launcher.h"
#include "core/session/session_registration.h"
#include "core/ui/form.h"
#include "core/ui/form_driver.h"

#include <functional>

class SessionTest : public AccessTest
{
protected:
    void SetUp() override
    {
        AccessTest::SetUp();
        RegistrarFormulariosSessao();
    }
    void TearDown() override
    {
        FormRegistry::liberarInstancias();
        AccessTest::TearDown();
        ResetWorkingContext();
    }

    // runs `codigo` while the driver takes the forms it opens, each with the
    // next steps queued by onNextModal
    static void executar(const std::function<void()> &codigo)
    {
        Form host;
        host.setObjectName(QStringLiteral("host"));
        FormDriver::run(host, [&](FormDriver &) { codigo(); });
    }
};

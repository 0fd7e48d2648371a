// The fixture of the tests that talk to the fake NF-e authority: the test PKI
// (CA, the company's certificate, the server's) made once per test suite in
// a folder of its own, and the authority started by a test for one scenario.
// A test's SetUp fails at once when the PKI could not be made.
//
//     class EmissaoNFe : public ComAutoridadeFalsa<RegisterDbTest> { ... };
//     ASSERT_TRUE(iniciarAutoridade("autoriza"));
//     NFeUtil util(sefaz_->ajustes(*pki_));
#pragma once

#include "fake_authority.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

template <class Base = ::testing::Test>
class ComAutoridadeFalsa : public Base
{
protected:
    static void SetUpTestSuite()
    {
        pasta_ = new QTemporaryDir;
        pki_ = new PkiTesteNFe;
        ok_ = pasta_->isValid() && pki_->criar(pasta_->path());
        if (!ok_)
            erro_ = pki_->erro();
    }
    static void TearDownTestSuite()
    {
        delete pki_;
        delete pasta_;
        pki_ = nullptr;
        pasta_ = nullptr;
    }

    void SetUp() override
    {
        ASSERT_TRUE(ok_) << erro_.toStdString();
        Base::SetUp();
    }

    // the authority of this scenario (see AutoridadeFalsa::iniciar) in sefaz_
    bool iniciarAutoridade(const char *cenario, int codigo = 539, const QStringList &extras = {})
    {
        sefaz_ = std::make_unique<AutoridadeFalsa>();
        return sefaz_->iniciar(*pki_, pasta_->path(), QString::fromUtf8(cenario), codigo, extras);
    }
    // the component's settings for the test company (the given address table)
    static AjustesNFeUtil ajustesTeste(const QString &tabela = {}) { return AutoridadeFalsa::ajustesTeste(*pki_, tabela); }

    std::unique_ptr<AutoridadeFalsa> sefaz_;
    static inline QTemporaryDir *pasta_ = nullptr;
    static inline PkiTesteNFe *pki_ = nullptr;
    static inline bool ok_ = false;
    static inline QString erro_;
};

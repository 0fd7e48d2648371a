// The CT-e component against the fake CT-e authority on loopback: the
// synchronous reception answered as 103 with the authority's answer kept,
// the query answering 100 (the cteProc), 105 while in processing and 301 for
// a denial, the query by key when nothing is kept, a rejection passed on,
// and a document that fails its schema never sent.
#include "edocs/component/cte_util.h"
#include "edocs/cte/cte_assembly.h"
#include "edocs/cte/cte_document.h"

#include "cte_fixture.h"
#include "fake_authority_cte.h"
#include "fake_authority_fixture.h"
#include "testdb.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace ctefixture;

namespace {

class CTeComponente : public ComAutoridadeFalsa<>
{
protected:
    void SetUp() override
    {
        ComAutoridadeFalsa<>::SetUp();
        Cadastros(db.conn());
        Gravar(db.conn(), CTeTeste{});
    }
    bool iniciar(const char *cenario, int codigo = 539)
    {
        cte_ = std::make_unique<AutoridadeFalsaCTe>();
        if (!cte_->iniciar(*pki_, pasta_->path(), QString::fromLatin1(cenario), codigo))
            return false;
        util_ = std::make_unique<CTeUtil>(cte_->ajustes(*pki_));
        OpcoesDocumentoCTe o;
        o.tabelaEnderecos = cte_->tabela();
        documento_ = QString::fromUtf8(GerarXMLCTe(db.conn(), 1, 500, o).xml);
        return true;
    }
    struct Envio {
        int codigo = 0;
        QString recibo, compartilhado, m1, m2, assinado;
    };
    Envio enviar(const QString &documento)
    {
        Envio e;
        QString s1, s2, s3;
        e.codigo = util_->EnviaCTe(QStringLiteral("SP"), documento, e.recibo, pki_->nomeCertificado(),
                                   QStringLiteral("4.00"), e.compartilhado, e.m1, e.m2, e.assinado, s1, s2, s3);
        return e;
    }
    struct Busca {
        int codigo = 0;
        QString autorizado, protocolo, m1, m2;
    };
    Busca buscar(const Envio &e, QString compartilhado)
    {
        Busca b;
        QString s0, s1, s2, s3;
        b.codigo = util_->BuscaCTe(QStringLiteral("SP"), 2, QStringLiteral("SP"), e.assinado, e.recibo, b.autorizado,
                                   b.protocolo, s0, pki_->nomeCertificado(), QStringLiteral("4.00"), compartilhado, b.m1,
                                   b.m2, s1, s2, s3);
        return b;
    }

    TestDatabase db;
    std::unique_ptr<AutoridadeFalsaCTe> cte_;
    std::unique_ptr<CTeUtil> util_;
    QString documento_;
};

} // namespace

TEST_F(CTeComponente, AuthorisedDeniedAndInProcessing)
{
    const struct {
        const char *cenario;
        int busca;      // the query right after the send
        int depois;     // the query after a second send (0: none)
    } casos[] = {{"autoriza", 100, 0}, {"denega", 301, 0}, {"processando", 105, 100}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.cenario);
        ASSERT_TRUE(iniciar(c.cenario));
        Envio e = enviar(documento_);
        ASSERT_EQ(e.codigo, 103) << e.m2.toStdString() << "\n" << e.m1.toStdString();
        EXPECT_FALSE(e.recibo.isEmpty());
        EXPECT_LE(e.recibo.size(), 20);
        EXPECT_TRUE(e.assinado.contains(QLatin1String("<Signature")));
        Busca b = buscar(e, e.compartilhado);
        EXPECT_EQ(b.codigo, c.busca) << b.m2.toStdString();
        if (c.depois) {
            EXPECT_TRUE(b.autorizado.isEmpty());
            e = enviar(documento_);
            ASSERT_EQ(e.codigo, 103) << e.m2.toStdString();
            b = buscar(e, e.compartilhado);
            EXPECT_EQ(b.codigo, c.depois) << b.m2.toStdString();
        }
        if (b.codigo == 301) {
            EXPECT_FALSE(b.protocolo.isEmpty());
            EXPECT_TRUE(b.autorizado.isEmpty());
        }
        if (b.codigo == 100) {
            EXPECT_FALSE(b.protocolo.isEmpty());
            int erros = 0;
            QString mensagem, lista;
            EXPECT_EQ(util_->nfe().ValidaXML(b.autorizado, 573, mensagem, erros, lista), nfecodigo::ValidoEvento)
                << lista.toStdString();
            EXPECT_EQ(VerificarComXmlsec1(b.autorizado, pasta_->filePath(QStringLiteral("proc.xml")), pki_->ca(),
                                          QStringLiteral("infCte"), QLatin1String(cte::NamespaceCTe)),
                      QString());
            // another program run: nothing kept, the query by key answers
            const Busca porChave = buscar(e, QString());
            EXPECT_EQ(porChave.codigo, 100) << porChave.m2.toStdString();
            EXPECT_EQ(porChave.autorizado, b.autorizado);
        }
    }
}

TEST_F(CTeComponente, RejectionAndSchemaFailure)
{
    ASSERT_TRUE(iniciar("rejeita", 539));
    const Envio rejeitado = enviar(documento_);
    EXPECT_EQ(rejeitado.codigo, 539);
    EXPECT_TRUE(rejeitado.m2.contains(QLatin1String("Duplicidade"))) << rejeitado.m2.toStdString();
    EXPECT_TRUE(rejeitado.recibo.isEmpty());
    // a CFOP of two digits breaks the schema: refused before any call
    QString quebrado = documento_;
    quebrado.replace(QLatin1String("<CFOP>5353</CFOP>"), QLatin1String("<CFOP>53</CFOP>"));
    const Envio invalido = enviar(quebrado);
    EXPECT_EQ(invalido.codigo, nfecodigo::Invalido);
    EXPECT_FALSE(invalido.m1.isEmpty());
    // no receipt: the query stops at once
    Envio vazio;
    vazio.assinado = invalido.assinado;
    EXPECT_EQ(buscar(vazio, QString()).codigo, nfecodigo::FalhaPedidoInvalido);
}

#include "scale_files.h"

#include "core/config/deployment.h"
#include "core/data/connection.h"
#include "core/data/query.h"
#include "core/report/format_float.h"
#include "core/utils/fixed_record.h"

#include <QDir>
#include <QFileInfo>

using namespace RegistroFixo;

namespace
{

const Registro &registroFilizola()
{
    static const Registro r("Filizola", 39,
                            {{"CODIGO", 1, 6, Tipo::Numerico},
                             {"TIPO", 7, 1, Tipo::Alfa, 0, "P"},
                             {"DESCRICAO", 8, 22, Tipo::Alfa, 0, nullptr, true},
                             {"PRECO", 30, 7, Tipo::Numerico},
                             {"VALIDADE", 37, 3, Tipo::Numerico, 0, "000"}});
    return r;
}

const Registro &registroToledo()
{
    static const Registro r("Toledo", 329,
                            {{"DEPARTAMENTO", 1, 2, Tipo::Numerico, 0, "00"},
                             {"ETIQUETA", 3, 2, Tipo::Numerico, 0, "00"},
                             {"VENDA", 5, 1, Tipo::Numerico, 0, "1"},
                             {"CODIGO", 6, 6, Tipo::Numerico},
                             {"PRECO", 12, 6, Tipo::Numerico},
                             {"VALIDADE", 18, 3, Tipo::Numerico, 0, "000"},
                             {"INFORMACAO", 21, 3, Tipo::Numerico, 0, "000"},
                             {"IMAGEM", 24, 3, Tipo::Numerico, 0, "000"},
                             {"RECEITA", 27, 3, Tipo::Numerico, 0, "000"},
                             {"DESCRICAO", 30, 25, Tipo::Alfa, 0, nullptr, true},
                             {"DESCRICAO2", 55, 25, Tipo::Alfa, 0, ""},
                             {"TEXTO1", 80, 50, Tipo::Alfa, 0, ""},
                             {"TEXTO2", 130, 50, Tipo::Alfa, 0, ""},
                             {"TEXTO3", 180, 50, Tipo::Alfa, 0, ""},
                             {"TEXTO4", 230, 50, Tipo::Alfa, 0, ""},
                             {"TEXTO5", 280, 50, Tipo::Alfa, 0, ""}});
    return r;
}

const Registro &registro(LayoutBalanca l) { return l == LayoutBalanca::Toledo ? registroToledo() : registroFilizola(); }

} // namespace

QString DigitosPrecoBalanca(const Decimal &preco)
{
    QString d;
    for (const QChar ch : FormatFloat(QStringLiteral("###0.00"), preco))
        if (ch.isDigit())
            d += ch;
    return d;
}

QString LinhaBalanca(LayoutBalanca layout, const ProdutoBalanca &p)
{
    const Registro &r = registro(layout);
    Linha l = r.nova();
    l.set("CODIGO", p.produto);
    l.set("DESCRICAO", p.descricao);
    l.set("PRECO", DigitosPrecoBalanca(p.preco));
    return r.escrever(l);
}

QString ArquivoBalanca(LayoutBalanca layout)
{
    return Deployment::current().mapDriveC(layout == LayoutBalanca::Toledo ? QStringLiteral("c:\\balanca\\txtitens.txt")
                                                                           : QStringLiteral("c:\\balanca\\cadtxt.txt"));
}

ResultadoBalanca GerarArquivoBalanca(Connection &c, int empresa, LayoutBalanca layout)
{
    ResultadoBalanca res;
    res.caminho = ArquivoBalanca(layout);
    const QString pasta = QFileInfo(res.caminho).absolutePath();
    if (!QDir().mkpath(pasta))
        throw ArquivoInvalido(QStringLiteral("A pasta %1 não pode ser criada.").arg(QDir::toNativeSeparators(pasta)));

    Query q(&c);
    q.setSQL(QStringLiteral("SELECT PRODUTO, DESCRICAO, MEDIDA, PRECO_VENDA FROM PRODUTO "
                            "WHERE EMPRESA = :EMPRESA AND BALANCA = 'S' ORDER BY PRODUTO"));
    q.setParam(QStringLiteral("EMPRESA"), empresa);
    q.Open();

    const Registro &r = registro(layout);
    ArquivoSaida arquivo(res.caminho, r.comprimento());
    for (int i = 0; i < q.RecordCount(); ++i) {
        ProdutoBalanca p;
        p.produto = dbvalue::toInt(q.value(QStringLiteral("PRODUTO"), i));
        p.descricao = dbvalue::toString(q.value(QStringLiteral("DESCRICAO"), i)).trimmed();
        const QVariant preco = q.value(QStringLiteral("PRECO_VENDA"), i);
        p.preco = dbvalue::isNull(preco) ? Decimal() : dbvalue::toDecimal(preco);
        try {
            const QString linha = LinhaBalanca(layout, p);
            if (!Codificavel(linha, Codificacao::Windows1252)) {
                res.recusados << QStringLiteral("%1 - %2: a descrição tem caracteres que o arquivo não aceita")
                                     .arg(QString::number(p.produto), p.descricao);
                continue;
            }
            arquivo.gravar(linha);
            ++res.gravados;
        } catch (const CampoInvalido &e) {
            res.recusados << QStringLiteral("%1 - %2: %3").arg(QString::number(p.produto), p.descricao, e.motivo());
        }
    }
    arquivo.fechar();
    return res;
}

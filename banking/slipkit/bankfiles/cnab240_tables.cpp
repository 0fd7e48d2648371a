#include "banking/slipkit/bankfiles/cnab240_tables.h"

#include <QHash>
#include <QMutex>
#include <QMutexLocker>

#include <cstring>
#include <memory>

using RegistroFixo::Registro;

namespace cnab240 {

namespace
{

const Leiaute240 &Carregado(const QString &arquivo, bool remessa)
{
    static QMutex mutex;
    static QHash<QString, std::shared_ptr<const Leiaute240>> carregados;
    QMutexLocker trava(&mutex);
    const QString chave = (remessa ? QStringLiteral("R:") : QStringLiteral("T:")) + arquivo;
    if (auto it = carregados.constFind(chave); it != carregados.constEnd())
        return **it;
    auto r = [&](const char *nome) -> const Registro & { return LeiauteBancario::Registro(arquivo, QString::fromLatin1(nome)); };
    auto l = std::make_shared<Leiaute240>(Leiaute240{r("header_arquivo"), r("header_lote"), r("trailer_lote"), r("trailer_arquivo")});
    if (remessa) {
        l->segmentoP = &r("detalhe_segmento_p");
        l->segmentoQ = &r("detalhe_segmento_q");
        l->segmentoR = &r("detalhe_segmento_r");
    } else {
        l->segmentoT = &r("detalhe_segmento_t");
        l->segmentoU = &r("detalhe_segmento_u");
    }
    carregados.insert(chave, l);
    return *l;
}

} // namespace

const Leiaute240 &Remessa(const QString &arquivo) { return Carregado(arquivo, true); }
const Leiaute240 &Retorno(const QString &arquivo) { return Carregado(arquivo, false); }

bool Tem(const Registro &registro, const char *campo)
{
    for (const RegistroFixo::Campo &c : registro.campos())
        if (std::strcmp(c.nome, campo) == 0)
            return true;
    return false;
}

int Largura(const Registro &registro, const char *campo)
{
    return registro.campos()[size_t(registro.indice(campo))].largura;
}

void SeTem(RegistroFixo::Linha &l, const char *campo, const QString &valor)
{
    if (Tem(l.registro(), campo))
        l.set(campo, valor);
}

void CabecalhoSIGCB(RegistroFixo::Linha &h, bool arquivo, const QString &beneficiario, const QDate &geracao,
                    const QTime &hora)
{
    h.set("codigo_beneficiario", beneficiario);
    if (arquivo) {
        h.set("data_geracao", geracao)
            .set("hora_geracao", hora.isValid() ? hora.toString(QStringLiteral("hhmmss")) : QStringLiteral("000000"));
    } else {
        h.set("codigo_beneficiario_convenio", beneficiario)
            .set("data_gravacao", RegistroFixo::TextoData(geracao, 8))
            .set("data_credito", RegistroFixo::TextoData(geracao, 8));
    }
}

} // namespace cnab240
